#pragma once
// The program that shows a text file to the user, as the host has it: the system's Notepad on
// Windows, named by its full path (never searched for: the current folder holds the user's
// files), the desktop's opener for the file elsewhere, given the file's absolute path.

#include <string>
#include <vector>

namespace platform {

struct ProgramCall {
  std::string program;
  std::vector<std::string> arguments;
};

// The call that shows the file `name` of `folder`; the program starts in `folder`. A run-time
// error when the host cannot say where its viewer is.
ProgramCall TextViewerCall(const std::string& folder, const std::string& name);

}  // namespace platform
