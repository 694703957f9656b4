/*
 * Quotes the program and each argument in turn and joins the pieces with single spaces.
 */
#include "command_line.h"

#include "platform/unicode.h"

namespace platform::win32 {

namespace {

std::wstring Quoted(const std::string& argument) {
  const std::u16string utf16 = Utf16Of(argument);
  const std::wstring text(utf16.begin(), utf16.end());
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : text) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // The pending backslashes are written here: one before a letter stays one, one before a quote
    // becomes 2 * 1 + 1 = 3, the last escaping the quote.
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

}  // namespace

std::wstring CommandLine(const std::string& program, const std::vector<std::string>& arguments) {
  std::wstring line = Quoted(program);
  for (const std::string& argument : arguments) line += L" " + Quoted(argument);
  return line;
}

}  // namespace platform::win32
