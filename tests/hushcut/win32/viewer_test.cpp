// Log on Windows shows the log in the system's Notepad: a notepad.exe planted in the working
// folder (the input folder, which the job makes current) or beside hushcut.exe never runs in its
// place, as it would for a bare "NOTEPAD.EXE", which Windows looks for there first.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/win32/wide_text.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

struct Search {
  HWND found = nullptr;
};

BOOL CALLBACK TakeNotepadOfTheLog(HWND window, LPARAM context) {
  wchar_t kind[64] = {};
  wchar_t title[256] = {};
  GetClassNameW(window, kind, 64);
  GetWindowTextW(window, title, 256);
  if (std::wstring(kind) == L"Notepad" && std::wstring(title).find(L"hushcut.log") != std::wstring::npos) {
    reinterpret_cast<Search*>(context)->found = window;
    return FALSE;
  }
  return TRUE;
}

// The system's Notepad showing the log, waited for up to a minute (a busy machine starts it late)
// unless the planted program's mark comes first.
HWND AwaitNotepadOfTheLog(const fs::path& mark) {
  for (int i = 0; i < 600 && !fs::exists(mark); ++i) {
    Search search;
    EnumWindows(TakeNotepadOfTheLog, reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return nullptr;
}

// Closes it and waits for its process to end, so it holds no folder of the test.
void Close(HWND notepad) {
  DWORD id = 0;
  GetWindowThreadProcessId(notepad, &id);
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
  PostMessageW(notepad, WM_CLOSE, 0, 0);
  if (process) {
    WaitForSingleObject(process, 60000);
    CloseHandle(process);
  }
}

TEST(Viewer, APlantedNotepadInTheWorkingFolderOrBesideTheProgramNeverRuns) {
  for (const char* planted : {"in", "program"}) {
    SCOPED_TRACE(std::string("a notepad.exe planted in ") + planted);
    TempFolder folder;
    for (const char* sub : {"in", "out", "program"}) fs::create_directory(folder.Path() / sub);
    const fs::path hushcut = folder.Path() / "program" / "hushcut.exe";
    fs::copy_file(HUSHCUT_EXE, hushcut);
    fs::copy_file(PLANTED_NOTEPAD_EXE, folder.Path() / planted / "notepad.exe");
    const auto run = RunProgram(hushcut.string(), {"--set", "txtInput=" + (folder / "in"), "--set", "txtOutput=" + (folder / "out"), "--press",
                                                   "cmdTrim", "--press", "cmdLog"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const fs::path mark = folder.Path() / planted / "planted-notepad-ran";
    const HWND notepad = AwaitNotepadOfTheLog(mark);
    EXPECT_FALSE(fs::exists(mark)) << "the planted notepad.exe ran";
    EXPECT_NE(notepad, nullptr) << "the system's Notepad never showed hushcut.log";
    if (notepad) Close(notepad);
  }
}

}  // namespace
