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
ProgramResult RunProgram(const std::string& exe, const std::vector<std::string>& args, const std::vector<std::string>& env = {});

}  // namespace testing_support
