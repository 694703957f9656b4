#pragma once
// Runs one of the kit's programs as a user's script would and captures what it says.

#include <string>
#include <vector>

namespace testing_support {

struct ProgramResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs exe with args in the current folder; an environment entry "NAME=VALUE" in env is added.
// What it says comes back with LF line ends on every host (a Windows program's text-mode output
// ends its lines with CR LF).
ProgramResult RunProgram(const std::string& exe, const std::vector<std::string>& args, const std::vector<std::string>& env = {});

}  // namespace testing_support
