// A program planted as notepad.exe where Windows would look for a bare "NOTEPAD.EXE" (the
// starting program's folder, the current folder): if it ever runs, it leaves a mark beside itself.
#include <windows.h>

#include <string>

int main() {
  std::wstring self(MAX_PATH, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
  self.resize(length);
  const std::wstring mark = self.substr(0, self.find_last_of(L'\\') + 1) + L"planted-notepad-ran";
  const HANDLE file = CreateFileW(mark.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  return 0;
}
