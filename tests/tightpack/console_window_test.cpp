// tightpack.exe in a console window of its own, as Explorer starts it for a double-click or for
// files dropped on it: that window closes with the program, so the program waits for a key after
// its last line. Started so that the console is shared (from a prompt) or the output goes to a
// file, it ends at once. The tests start it as Explorer does (CREATE_NEW_CONSOLE), read its
// window through the console functions and press a key there.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/command_line.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/windows_api.h"
#include "support/afs_fixtures.h"
#include "support/file_fixtures.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using platform::win32::Narrow;

// Long enough for a busy machine under wine; a program that passes it has stopped or hangs.
constexpr DWORD kPatience = 120000;
const std::string kPrompt = "Press any key to close this window.";

// A program started in a console of its own, its output either there or (`outputFile`) in a
// file. It runs in a job of the test's, so that it ends, with whatever it started, when the test
// is done with it, however the test ends.
class StartedProgram {
 public:
  StartedProgram(std::wstring commandLine, const fs::path& outputFile = {}) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    BOOL inherit = FALSE;
    if (!outputFile.empty()) {
      SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
      output_ = CreateFileW(outputFile.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
      // Only the output is redirected: without an input handle the program reads the new
      // console's input.
      startup.dwFlags = STARTF_USESTDHANDLES;
      startup.hStdInput = nullptr;
      startup.hStdOutput = output_;
      startup.hStdError = output_;
      inherit = TRUE;
    }
    job_ = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    started_ = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, inherit, CREATE_NEW_CONSOLE | CREATE_SUSPENDED, nullptr,
                              nullptr, &startup, &process_);
    if (started_) {
      AssignProcessToJobObject(job_, process_.hProcess);
      ResumeThread(process_.hThread);
    }
  }
  ~StartedProgram() {
    FreeConsole();
    if (started_) {
      CloseHandle(process_.hThread);
      CloseHandle(process_.hProcess);
    }
    CloseHandle(job_);  // ends what still runs
    if (output_ != INVALID_HANDLE_VALUE) CloseHandle(output_);
  }
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  bool Started() const { return started_; }
  bool EndsWithin(DWORD milliseconds) const { return WaitForSingleObject(process_.hProcess, milliseconds) == WAIT_OBJECT_0; }
  int ExitCode() const {
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return static_cast<int>(code);
  }

  // Joins the program's console, as a second program of it, and opens its screen and input.
  // Only once the program has looked at its console: it would count this process then.
  bool AttachToItsConsole() {
    FreeConsole();  // whatever console this test runs in
    if (!AttachConsole(process_.dwProcessId)) return false;
    screen_.reset(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    input_.reset(CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    return screen_.handle != INVALID_HANDLE_VALUE && input_.handle != INVALID_HANDLE_VALUE;
  }

  // The console window's text, its rows joined with their trailing blanks cut.
  std::string ScreenText() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(screen_.handle, &info)) return {};
    std::string text;
    std::wstring row(static_cast<std::size_t>(info.dwSize.X), L' ');
    for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
      DWORD got = 0;
      if (!ReadConsoleOutputCharacterW(screen_.handle, row.data(), static_cast<DWORD>(row.size()), COORD{0, y}, &got)) return {};
      std::wstring_view line(row.data(), got);
      line = line.substr(0, line.find_last_not_of(L' ') + 1);
      text += Narrow(line) + "\n";
    }
    return text;
  }

  // Waits until the window shows `text`; false when it does not come.
  bool Shows(const std::string& text) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatience);
    while (ScreenText().find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
  }

  // A key pressed and let go in the program's console, as the keyboard gives it.
  bool PressKey(WORD key, wchar_t character) const {
    INPUT_RECORD strokes[2]{};
    for (int i = 0; i < 2; ++i) {
      strokes[i].EventType = KEY_EVENT;
      auto& event = strokes[i].Event.KeyEvent;
      event.bKeyDown = i == 0;
      event.wRepeatCount = 1;
      event.wVirtualKeyCode = key;
      event.wVirtualScanCode = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
      event.uChar.UnicodeChar = character;
      if (key == VK_SHIFT) event.dwControlKeyState = i == 0 ? SHIFT_PRESSED : 0;
    }
    DWORD written = 0;
    return WriteConsoleInputW(input_.handle, strokes, 2, &written) && written == 2;
  }

 private:
  struct OwnedHandle {
    HANDLE handle = INVALID_HANDLE_VALUE;
    void reset(HANDLE other) {
      if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
      handle = other;
    }
    ~OwnedHandle() { reset(INVALID_HANDLE_VALUE); }
  };

  HANDLE job_ = nullptr;
  PROCESS_INFORMATION process_{};
  bool started_ = false;
  HANDLE output_ = INVALID_HANDLE_VALUE;
  OwnedHandle screen_, input_;
};

std::wstring TightpackCall(const std::vector<std::string>& args) { return platform::win32::CommandLine(TIGHTPACK_EXE, args); }

// Waits until the program has replaced the archive by one of `length` bytes: it has looked at its
// console by then. Only the archive's attributes are read, never the file itself: a file this
// test held open, as a read would, could not be replaced (the program would stop with "Unable
// to remove").
bool Replaced(const fs::path& archive, std::size_t length) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatience);
  for (;;) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (GetFileAttributesExW(archive.wstring().c_str(), GetFileExInfoStandard, &data) && data.nFileSizeHigh == 0 && data.nFileSizeLow == length) {
      return true;
    }
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

TEST(TightpackConsole, InAConsoleOfItsOwnItWaitsForAKeyAfterItsLastLine) {
  // Archives dropped on the program, the second no archive: the run's last line is its error,
  // which the user must be able to read as well as a run's totals.
  const struct {
    const char* name;
    bool secondIsArchive;
    std::string lastLine;
    int exitCode;
  } cases[] = {
      {"two archives", true, "Totals: 2 files, saved 1044480 bytes.", 0},
      {"an archive and another file", false, "error: 'b.afs' doesn't look like an AFS file", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const Bytes compact = MakeCompactAfs({Pattern(10, 1)}, 2048);
    WriteFile(folder / "a.afs", MakeStandardAfs({Pattern(10, 1)}));
    if (c.secondIsArchive) {
      WriteFile(folder / "b.afs", MakeStandardAfs({Pattern(20, 2)}));
    } else {
      WriteText(folder / "b.afs", "not an archive");
    }
    StartedProgram program(TightpackCall({"a.afs", "b.afs"}));
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(Replaced(folder.Path() / "a.afs", compact.size()))
        << (program.EndsWithin(0) ? "ended with exit code " + std::to_string(program.ExitCode()) : std::string("still runs"));
    ASSERT_TRUE(program.AttachToItsConsole()) << GetLastError();
    ASSERT_TRUE(program.Shows(c.lastLine + "\n\n" + kPrompt + "\n")) << program.ScreenText();
    // Shift alone is no key a user presses to close a window.
    EXPECT_FALSE(program.EndsWithin(1000)) << "ended without a key";
    ASSERT_TRUE(program.PressKey(VK_SHIFT, 0));
    EXPECT_FALSE(program.EndsWithin(1000)) << "ended on Shift";
    ASSERT_TRUE(program.PressKey('X', L'x'));
    ASSERT_TRUE(program.EndsWithin(kPatience)) << "still waits after a key: " << program.ScreenText();
    EXPECT_EQ(program.ExitCode(), c.exitCode);
    EXPECT_EQ(ReadFile(folder / "a.afs"), compact);
  }
}

TEST(TightpackConsole, WithItsOutputInAFileItEndsAtOnce) {
  TempFolder folder;
  WriteFile(folder / "a.afs", MakeStandardAfs({Pattern(10, 1)}));
  const fs::path output = NewTempFolder("benchkit-console-") / "out.txt";
  {
    StartedProgram program(TightpackCall({"a.afs"}), output);
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(program.EndsWithin(kPatience)) << "waits, its output in a file";
    EXPECT_EQ(program.ExitCode(), 0);
  }
  const std::string said = ReadText(output);
  EXPECT_NE(said.find("Totals: 1 files, saved 522240 bytes."), std::string::npos) << said;
  EXPECT_EQ(said.find(kPrompt), std::string::npos) << said;
  fs::remove_all(output.parent_path());
}

TEST(TightpackConsole, StartedFromAPromptItEndsAtOnce) {
  // cmd in a console of its own runs the program in that console, as a user's prompt does, and
  // ends when the program has.
  TempFolder folder;
  WriteFile(folder / "a.afs", MakeStandardAfs({Pattern(10, 1)}));
  // /s: cmd takes the text between the first and the last quote as the command, whatever
  // quotes it holds.
  StartedProgram prompt(L"cmd.exe /s /c \"" + TightpackCall({"a.afs"}) + L"\"");
  ASSERT_TRUE(prompt.Started());
  EXPECT_TRUE(prompt.EndsWithin(kPatience)) << "waits for a key in its prompt's console";
  EXPECT_EQ(prompt.ExitCode(), 0);
  EXPECT_EQ(ReadFile(folder / "a.afs"), MakeCompactAfs({Pattern(10, 1)}, 2048));
}

}  // namespace
