#pragma once
// The program that shows a text file to the user, as the host has it: Notepad on Windows, the
// desktop's opener for the file elsewhere.

#include <string>
#include <vector>

namespace platform {

struct ProgramCall {
  std::string program;
  std::vector<std::string> arguments;
};

// The call that shows the file `name` of `folder`; the program starts in `folder`.
ProgramCall TextViewerCall(const std::string& folder, const std::string& name);

}  // namespace platform
