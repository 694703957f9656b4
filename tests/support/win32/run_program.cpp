/*
 * Runs a program to its end and returns its exit code with what it wrote to standard output and
 * standard error. The two streams go to files in a fresh temporary folder, which the child writes
 * through inherited handles and which are read back once it has ended. The child gets this
 * process's environment with the caller's entries laid over it. A program that cannot be started
 * is reported by an exception, after the folder has been cleaned up.
 */
#include "support/run_program.h"

#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "platform/win32/command_line.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/windows_api.h"
#include "support/file_fixtures.h"
#include "support/temp_folder.h"

namespace testing_support {

namespace {

namespace fs = std::filesystem;

using platform::win32::Wide;

// Windows ignores case in variable names, so "Path" and "PATH" must be one key.
struct NameLess {
  bool operator()(const std::wstring& a, const std::wstring& b) const { return _wcsicmp(a.c_str(), b.c_str()) < 0; }
};

// This process's environment with the entries of `env` put in, as the sorted block Windows wants.
std::wstring EnvironmentBlock(const std::vector<std::string>& env) {
  std::map<std::wstring, std::wstring, NameLess> entries;
  const auto add = [&](const std::wstring& entry, bool replace) {
    const std::size_t equals = entry.find(L'=', 1);  // "=C:=C:\x" names the variable "=C:"
    if (equals == std::wstring::npos) return;
    const std::wstring name = entry.substr(0, equals);
    // The caller's entries go in first and replace one another, so the last of a repeated name
    // wins; inherited ones only fill gaps. With "PATH=C:\x" in env, an inherited "Path=C:\y" is
    // left out.
    if (replace || !entries.contains(name)) entries[name] = entry;
  };
  for (const auto& entry : env) add(Wide(entry), true);
  if (wchar_t* block = GetEnvironmentStringsW()) {
    for (const wchar_t* entry = block; *entry; entry += std::wcslen(entry) + 1) add(entry, false);
    FreeEnvironmentStringsW(block);
  }
  std::wstring joined;
  for (const auto& [name, entry] : entries) joined += entry + L'\0';
  // Each entry carries its own null and one more ends the block: A=1, null, B=2, null, null.
  return joined + L'\0';
}

// The TRUE makes the handle inheritable; without it the child could not use the handle as its
// output.
HANDLE Inheritable(const fs::path& file) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(file.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

}  // namespace

ProgramResult RunProgram(const std::string& exe, const std::vector<std::string>& args, const std::vector<std::string>& env) {
  const fs::path capture = NewTempFolder("benchkit-run-");
  const HANDLE out = Inheritable(capture / "out");
  const HANDLE err = Inheritable(capture / "err");
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = out;
  startup.hStdError = err;

  std::wstring environment = EnvironmentBlock(env);
  PROCESS_INFORMATION process{};
  bool started = false;
  DWORD startError = 0;
  // Under wine (at times, on a busy machine) a new process can end while the system starts it,
  // before any of its code runs: CreateProcess then fails with ERROR_INTERNAL_ERROR. Such a
  // program never ran, so it is started again, and the test's output says so.
  for (int attempt = 0; attempt < 3 && !started; ++attempt) {
    if (attempt > 0) {
      std::fprintf(stderr, "RunProgram: %s ended while the system started it (error %lu), before it ran; it is started again\n", exe.c_str(),
                   startError);
    }
    // Built anew for each attempt, as CreateProcessW may write into the buffer it is given.
    std::wstring commandLine = platform::win32::CommandLine(exe, args);
    started = CreateProcessW(Wide(exe).c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT, environment.data(),
                             nullptr, &startup, &process);
    startError = started ? 0 : GetLastError();
    // Success (0) or another error ends the loop, so only ERROR_INTERNAL_ERROR leads to another of
    // the three attempts.
    if (startError != ERROR_INTERNAL_ERROR) break;
  }
  // The child has its own copies. These were opened without FILE_SHARE_DELETE and would keep
  // remove_all from deleting the files.
  CloseHandle(out);
  CloseHandle(err);
  ProgramResult result;
  if (started) {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    // Read only after the wait: a process still running would give STILL_ACTIVE (259) as its code.
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    result.exitCode = static_cast<int>(code);
    result.out = ReadText(capture / "out");
    result.err = ReadText(capture / "err");
    std::erase(result.out, '\r');
    std::erase(result.err, '\r');
  }
  std::error_code ec;
  fs::remove_all(capture, ec);
  // Thrown last, so that a failed start leaves neither handles nor the folder behind.
  if (!started) throw std::runtime_error("cannot start " + exe + ": CreateProcess failed with error " + std::to_string(startError));
  return result;
}

}  // namespace testing_support
