// What bench/live.sh does to a tool's window under wine, as the system and a user would:
//   win32_ui wait TITLE          waits until the tool's main window (TITLE, no owner) shows
//   win32_ui ping TITLE          asks the window for an answer (SendMessageTimeout of WM_NULL,
//                                as the system does to tell a hung window) one question at a
//                                time, 10 ms after each answer, until the window is gone; then
//                                prints "pings N longest MS median MS"
//   win32_ui type TITLE TEXT     puts TEXT into the window's first text box
//   win32_ui click TITLE X Y     clicks the control at X,Y of the client area (96 DPI pixels)
//   win32_ui answer TITLE        waits for a message box the window shows, then answers OK
//   win32_ui close TITLE         asks the window to close (WM_CLOSE, as its close box does)
// Built by bench/live.sh with MinGW.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Search {
  std::wstring title;
  bool owned;  // a message box the window owns, else the window itself
  HWND found = nullptr;
};

BOOL CALLBACK Look(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  wchar_t title[256] = {};
  GetWindowTextW(window, title, 256);
  if (!IsWindowVisible(window) || search.title != title) return TRUE;
  if ((GetWindow(window, GW_OWNER) != nullptr) != search.owned) return TRUE;
  search.found = window;
  return FALSE;
}

HWND Find(const std::wstring& title, bool owned) {
  Search search{title, owned};
  EnumWindows(Look, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitFor(const std::wstring& title, bool owned) {
  for (int tries = 0; tries < 6000; ++tries) {
    if (HWND window = Find(title, owned)) return window;
    Sleep(10);
  }
  std::fprintf(stderr, "win32_ui: no window \"%ls\"\n", title.c_str());
  std::exit(1);
}

int Ping(HWND window) {
  std::vector<double> waits;
  while (IsWindow(window)) {
    const auto start = std::chrono::steady_clock::now();
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 120000, &answer);
    waits.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    Sleep(10);
  }
  std::sort(waits.begin(), waits.end());
  if (waits.empty()) waits.push_back(0);
  std::printf("pings %zu longest %.0f median %.0f\n", waits.size(), waits.back(), waits[waits.size() / 2]);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: win32_ui wait|ping|type|click|answer|close TITLE ...\n");
    return 2;
  }
  const std::wstring command = argv[1], title = argv[2];
  if (command == L"wait") {
    WaitFor(title, false);
    return 0;
  }
  if (command == L"answer") {
    PostMessageW(WaitFor(title, true), WM_COMMAND, IDOK, 0);
    return 0;
  }
  const HWND window = Find(title, false);
  if (!window) return 1;
  if (command == L"ping") return Ping(window);
  if (command == L"close") return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
  if (command == L"type" && argc == 4) {
    const HWND box = FindWindowExW(window, nullptr, L"Edit", nullptr);
    SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[3]));
    return 0;
  }
  if (command == L"click" && argc == 5) {
    const UINT dpi = GetDpiForWindow(window);
    POINT at{MulDiv(_wtoi(argv[3]), static_cast<int>(dpi), 96), MulDiv(_wtoi(argv[4]), static_cast<int>(dpi), 96)};
    const HWND control = ChildWindowFromPointEx(window, at, CWP_SKIPINVISIBLE);
    if (!control || control == window) return 1;
    // Posted: the job runs in the window's own time, not inside this call.
    return PostMessageW(control, BM_CLICK, 0, 0) ? 0 : 1;
  }
  return 2;
}
