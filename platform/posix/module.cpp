#include "platform/module.h"

#include <dlfcn.h>

#include <filesystem>

namespace platform {

void* ModuleFunction(std::string_view relativePath, const char* name, std::string* error) {
  std::error_code failed;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) {
    *error = "cannot find the program's own folder: " + failed.message();
    return nullptr;
  }
  const std::filesystem::path module = (program.parent_path() / relativePath).lexically_normal();
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    *error = dlerror();
    return nullptr;
  }
  void* function = dlsym(handle, name);
  if (!function) *error = dlerror();
  return function;
}

}  // namespace platform
