#pragma once
// Modules that ship with the kit and are loaded only when needed: a windowed tool loads the
// toolkit that draws its window only to show it, so a headless run maps no toolkit at all.

#include <string>
#include <string_view>

namespace platform {

// Loads the module at `relativePath` from the running program's folder ("../lib/benchkit/x.so"
// beside "bin/tool") and returns the address of its function `name`; nullptr, with the reason
// in *error, when either cannot be had.
void* ModuleFunction(std::string_view relativePath, const char* name, std::string* error);

}  // namespace platform
