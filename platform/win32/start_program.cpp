#include "platform/start_program.h"

#include "platform/unicode.h"
#include "windows_api.h"

namespace platform {

namespace {

// One argument as the C runtime splits a command line: quoted where it holds a space, a tab or
// a quote, with the backslashes in front of a quote (and of the closing quote) doubled.
std::u16string Quoted(const std::string& argument) {
  const std::u16string text = Utf16Of(argument);
  if (!text.empty() && text.find_first_of(u" \t\"") == std::u16string::npos) return text;
  std::u16string quoted = u"\"";
  std::size_t backslashes = 0;
  for (const char16_t c : text) {
    if (c == u'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == u'"' ? 2 * backslashes + 1 : backslashes, u'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, u'\\');
  return quoted + u"\"";
}

}  // namespace

bool StartProgram(const ProgramCall& call, const std::string& folder) {
  std::u16string commandLine = Quoted(call.program);
  for (const std::string& argument : call.arguments) commandLine += u" " + Quoted(argument);
  const std::u16string currentFolder = Utf16Of(folder);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, reinterpret_cast<wchar_t*>(commandLine.data()), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.empty() ? nullptr : reinterpret_cast<const wchar_t*>(currentFolder.c_str()), &startup, &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

}  // namespace platform
