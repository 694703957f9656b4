/*
 * Finds a shared library beside the running program, whatever the current folder is, and returns
 * one function of it, or null with the reason in error.
 */
#include "platform/module.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "system_calls.h"

namespace platform {

void* ModuleFunction(std::string_view relativePath, const char* name, std::string* error) {
  const auto program = posix::Readlink("/proc/self/exe");
  if (!program) {
    *error = std::string("cannot find the program's own folder: ") + std::strerror(errno);
    return nullptr;
  }
  const std::filesystem::path module = (program->parent_path() / relativePath).lexically_normal();
  // The handle is not closed, so the module stays loaded.
  void* handle = posix::Dlopen(module, RTLD_NOW | RTLD_LOCAL, error);
  return handle ? posix::Dlsym(handle, name, error) : nullptr;
}

}  // namespace platform
