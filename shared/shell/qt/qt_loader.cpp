// The window backend on Linux: the Qt module, loaded from beside the program only when a window
// is shown: build/lib/benchkit/backends beside build/TOOL, /usr/lib/benchkit/backends beside
// /usr/bin.
#include "platform/module.h"
#include "shared/shell/window_backend.h"

namespace shell {

std::unique_ptr<Backend> LoadWindowBackend(int& argc, char** argv, const std::string& tool, std::string* error) {
  using Make = Backend* (*)(int*, char**, const char*);
  auto make = reinterpret_cast<Make>(platform::ModuleFunction("../lib/benchkit/backends/qt.so", "benchkit_qt_backend", error));
  if (!make) return nullptr;
  return std::unique_ptr<Backend>(make(&argc, argv, tool.c_str()));
}

}  // namespace shell
