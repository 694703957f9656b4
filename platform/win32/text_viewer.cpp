#include "platform/text_viewer.h"

#include "full_path.h"
#include "system_calls.h"
#include "win32_error.h"

namespace platform {

// The system's own Notepad, by its full path in the Windows folder, on the file's full path.
ProgramCall TextViewerCall(const std::string& folder, const std::string& name) {
  const auto windows = win32::WindowsFolder();
  if (!windows) win32::ThrowLastError("notepad.exe");
  const bool separated = folder.empty() || folder.back() == '\\' || folder.back() == '/';
  return {*windows + "\\notepad.exe", {win32::FullPath(separated ? folder + name : folder + "\\" + name)}};
}

}  // namespace platform
