#pragma once
// Starting another program without waiting for it, as a tool starts the viewer of its log.

#include <string>

#include "text_viewer.h"

namespace platform {

// Starts `call` with `folder` as its current folder, on its own: the tool neither waits for it
// nor keeps it. False when the program cannot be started (not found, not runnable).
bool StartProgram(const ProgramCall& call, const std::string& folder);

}  // namespace platform
