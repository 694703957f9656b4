#pragma once
// The program's command-line arguments after its name, as UTF-8 texts.

#include <string>
#include <vector>

namespace platform {

// On Windows they come from the wide command line (GetCommandLineW), so names outside the
// code page arrive whole; elsewhere they are argv as given.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace platform
