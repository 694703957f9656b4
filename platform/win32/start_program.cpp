#include "platform/start_program.h"

#include "command_line.h"
#include "platform/unicode.h"
#include "windows_api.h"

namespace platform {

bool StartProgram(const ProgramCall& call, const std::string& folder) {
  std::wstring commandLine = win32::CommandLine(call.program, call.arguments);
  const std::u16string utf16 = Utf16Of(folder);
  const std::wstring currentFolder(utf16.begin(), utf16.end());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.empty() ? nullptr : currentFolder.c_str(),
                      &startup, &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

}  // namespace platform
