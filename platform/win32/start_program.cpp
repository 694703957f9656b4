#include "platform/start_program.h"

#include "command_line.h"
#include "system_calls.h"

namespace platform {

// The program is named by its full path as the application: Windows searches no folder for it,
// neither the program's own nor the current one, which holds the user's files.
bool StartProgram(const ProgramCall& call, const std::string& folder) {
  PROCESS_INFORMATION process{};
  if (!win32::StartProcess(call.program, win32::CommandLine(call.program, call.arguments), folder, &process)) return false;
  win32::Close(process.hThread);
  win32::Close(process.hProcess);
  return true;
}

}  // namespace platform
