#include "platform/text_viewer.h"

#include <filesystem>

#include "system_calls.h"

namespace platform {

// The desktop may hand the file to a viewer that runs already, in a current folder of its own:
// xdg-open gets the file's absolute path.
ProgramCall TextViewerCall(const std::string& folder, const std::string& name) {
  std::filesystem::path file = std::filesystem::path(folder) / name;
  if (file.is_relative()) file = posix::Getcwd().value_or(std::filesystem::path("/")) / file;
  return {"xdg-open", {file.lexically_normal().string()}};
}

}  // namespace platform
