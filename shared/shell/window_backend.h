#pragma once
// The backend that draws windows on this host: Qt on Linux, loaded as a module only when a
// window is shown; Win32 on Windows.

#include <memory>
#include <string>

#include "backend.h"

namespace shell {

// Starts the toolkit (with the program's arguments, which it may read) for the tool named
// (ToolInfo::executable: its windows show that tool's icon); none, with the reason in *error,
// when it cannot be had.
std::unique_ptr<Backend> LoadWindowBackend(int& argc, char** argv, const std::string& tool, std::string* error);

}  // namespace shell
