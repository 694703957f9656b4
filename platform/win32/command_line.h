#pragma once
// A Windows command line, as the C runtime of the program started splits it back into its
// arguments.

#include <string>
#include <vector>

namespace platform::win32 {

// Each argument quoted, the program's path too (a path may hold spaces, and a quoted one is one
// argument whatever it holds), with the backslashes in front of a quote (and of the closing
// quote) doubled; UTF-16 for CreateProcessW.
std::wstring CommandLine(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace platform::win32
