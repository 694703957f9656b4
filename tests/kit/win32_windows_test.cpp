// Every window of the kit drawn by the Win32 backend: each control where the table puts it at
// the window's DPI, every caption and list item whole in every state a handler gives the window;
// and each real program carrying the kit's icon at the sizes the window asks for, showing its
// window and ending with exit code 0 when it is closed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/win32/wide_text.h"
#include "support/win32/caption_fit.h"
#include "support/win32/shown_window.h"
#include "support/window_states.h"

namespace {

using testing_support::Win32Shown;

// The DPI this run must see: BENCHKIT_EXPECTED_DPI when given (the run in the 192-DPI prefix).
UINT ExpectedDpi() {
  const char* given = std::getenv("BENCHKIT_EXPECTED_DPI");
  return given ? static_cast<UINT>(std::atoi(given)) : 0;
}

template <typename FormType>
void ExpectEveryStatePlacedAndWhole(const testing_support::WindowStates<FormType>& window) {
  SCOPED_TRACE(window.name);
  Win32Shown<FormType> shown(window.name);
  if (const UINT dpi = ExpectedDpi()) {
    EXPECT_EQ(shown.window->Dpi(), dpi);
  }
  for (const auto& control : shown.form.Controls()) {
    RECT at{};
    GetWindowRect(shown.Handle(control.get()), &at);
    MapWindowPoints(nullptr, shown.window->Handle(), reinterpret_cast<POINT*>(&at), 2);
    const RECT expected = shown.window->Scaled(control->Rectangle());
    EXPECT_TRUE(EqualRect(&at, &expected)) << control->Name() << ": (" << at.left << ", " << at.top << ", " << at.right << ", " << at.bottom
                                           << ") against the table's (" << expected.left << ", " << expected.top << ", " << expected.right
                                           << ", " << expected.bottom << ")";
  }
  for (const WPARAM size : {ICON_BIG, ICON_SMALL}) {
    EXPECT_NE(SendMessageW(shown.window->Handle(), WM_GETICON, size, 0), 0) << "no icon of size " << size;
  }
  testing_support::ExpectCaptionsFit(*shown.window, shown.form);
  for (const auto& state : window.states) {
    state(shown.form);
    testing_support::ExpectCaptionsFit(*shown.window, shown.form);
  }
}

TEST(Win32Windows, EveryControlAtItsRectangleAndEveryCaptionWhole) {
  testing_support::ForEveryWindow([](const auto& window) { ExpectEveryStatePlacedAndWhole(window); });
}

struct Found {
  DWORD process;
  HWND window = nullptr;
};

HWND WindowOf(DWORD process) {
  Found found{process};
  EnumWindows(
      [](HWND window, LPARAM data) {
        auto& wanted = *reinterpret_cast<Found*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != wanted.process || !IsWindowVisible(window) || GetWindow(window, GW_OWNER)) return TRUE;
        wanted.window = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found.window;
}

// The icon the window loads from its own program, at both sizes. (Asked across processes,
// WM_GETICON answers 0 under wine for every program, its own notepad's too: the window's icon is
// checked in this process above.)
void ExpectKitIconIn(const std::wstring& program) {
  const HMODULE image = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(image, nullptr) << GetLastError();
  for (const int size : {GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CXSMICON)}) {
    const HANDLE icon = LoadImageW(image, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, LR_DEFAULTCOLOR);
    EXPECT_NE(icon, nullptr) << "no icon of " << size << " pixels";
    if (icon) DestroyIcon(static_cast<HICON>(icon));
  }
  FreeLibrary(image);
}

TEST(Win32Windows, EachProgramShowsItsWindowWithTheKitsIconAndEndsWhenClosed) {
  const struct {
    const char* exe;
    const wchar_t* caption;
    int width, height;
  } programs[] = {{STACKBIND_EXE, L"Stackbind", 225, 113}, {HUSHCUT_EXE, L"Hushcut", 225, 209},     {DISCGRAFT_EXE, L"Discgraft", 249, 153},
                  {TRACKWELD_EXE, L"Trackweld", 177, 121}, {SEQMEND_EXE, L"Seqmend", 225, 89},      {RATESIEVE_EXE, L"Ratesieve", 225, 89},
                  {WRAPSWAP_EXE, L"Wrapswap", 225, 104},   {TWINCLEAVE_EXE, L"Twincleave", 225, 89}};
  for (const auto& program : programs) {
    SCOPED_TRACE(program.exe);
    const std::wstring path = platform::win32::Wide(program.exe);
    ExpectKitIconIn(path);
    std::wstring commandLine = L"\"" + path + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        << GetLastError();
    HWND window = nullptr;
    for (int wait = 0; wait < 600 && !window; ++wait) {
      window = WindowOf(process.dwProcessId);
      if (!window) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_NE(window, nullptr) << "no window within a minute";
    if (window) {
      wchar_t caption[64] = {};
      GetWindowTextW(window, caption, 64);
      EXPECT_EQ(std::wstring(caption), program.caption);
      const int dpi = static_cast<int>(GetDpiForWindow(window));
      RECT client{};
      GetClientRect(window, &client);
      EXPECT_EQ(client.right, MulDiv(program.width, dpi, 96));
      EXPECT_EQ(client.bottom, MulDiv(program.height, dpi, 96));
      PostMessageW(window, WM_CLOSE, 0, 0);
    }
    const bool ended = WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
    if (!ended) TerminateProcess(process.hProcess, 99);
    DWORD code = 99;
    GetExitCodeProcess(process.hProcess, &code);
    EXPECT_TRUE(ended);
    EXPECT_EQ(code, 0u);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

}  // namespace
