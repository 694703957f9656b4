#include "support/run_program.h"

#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "platform/win32/windows_api.h"
#include "support/file_fixtures.h"
#include "support/temp_folder.h"

namespace testing_support {

namespace {

namespace fs = std::filesystem;

// One argument as the C runtime splits a command line: quoted where it holds a space, a tab or
// a quote, with the backslashes in front of a quote (and of the closing quote) doubled.
std::string Quoted(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, '\\');
  return quoted + "\"";
}

struct NameLess {
  bool operator()(const std::string& a, const std::string& b) const { return _stricmp(a.c_str(), b.c_str()) < 0; }
};

// This process's environment with the entries of `env` put in, as the sorted block Windows wants.
std::string EnvironmentBlock(const std::vector<std::string>& env) {
  std::map<std::string, std::string, NameLess> entries;
  const auto add = [&](const std::string& entry, bool replace) {
    const std::size_t equals = entry.find('=', 1);  // "=C:=C:\x" names the variable "=C:"
    if (equals == std::string::npos) return;
    const std::string name = entry.substr(0, equals);
    if (replace || !entries.contains(name)) entries[name] = entry;
  };
  for (const auto& entry : env) add(entry, true);
  if (char* block = GetEnvironmentStringsA()) {
    for (const char* entry = block; *entry; entry += std::strlen(entry) + 1) add(entry, false);
    FreeEnvironmentStringsA(block);
  }
  std::string joined;
  for (const auto& [name, entry] : entries) joined += entry + '\0';
  return joined + '\0';
}

HANDLE Inheritable(const fs::path& file) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileA(file.string().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

}  // namespace

ProgramResult RunProgram(const std::string& exe, const std::vector<std::string>& args, const std::vector<std::string>& env) {
  const fs::path capture = NewTempFolder("benchkit-run-");
  const HANDLE out = Inheritable(capture / "out");
  const HANDLE err = Inheritable(capture / "err");
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = out;
  startup.hStdError = err;

  std::string commandLine = Quoted(exe);
  for (const auto& arg : args) commandLine += " " + Quoted(arg);
  std::string environment = EnvironmentBlock(env);
  PROCESS_INFORMATION process{};
  const bool started = CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, environment.data(), nullptr, &startup, &process);
  const DWORD startError = started ? 0 : GetLastError();
  CloseHandle(out);
  CloseHandle(err);
  ProgramResult result;
  if (started) {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    result.exitCode = static_cast<int>(code);
    result.out = ReadText(capture / "out");
    result.err = ReadText(capture / "err");
  }
  std::error_code ec;
  fs::remove_all(capture, ec);
  if (!started) throw std::runtime_error("cannot start " + exe + ": CreateProcess failed with error " + std::to_string(startError));
  return result;
}

}  // namespace testing_support
