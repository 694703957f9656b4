#include "busy_input.h"

#include <algorithm>
#include <vector>

namespace shell::win32 {

namespace {

std::vector<HWND>& BusyWindows() {
  static std::vector<HWND> windows;
  return windows;
}

// The user's keys and client-area mouse: what a busy window drops. Not the system keys nor the
// frame's mouse (WM_SYSKEYDOWN, WM_NCLBUTTONDOWN...), which close or move the window.
bool IsUserInput(UINT message) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_DEADCHAR:
    case WM_UNICHAR:
    case WM_IME_CHAR:
    case WM_IME_KEYDOWN:
    case WM_IME_KEYUP:
    case WM_CONTEXTMENU:
    case WM_DROPFILES:
      return true;
    default:
      return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
  }
}

bool AimedAtBusy(const MSG& message) {
  if (!message.hwnd || !IsUserInput(message.message)) return false;
  const HWND root = GetAncestor(message.hwnd, GA_ROOT);
  const auto& busy = BusyWindows();
  return std::find(busy.begin(), busy.end(), root) != busy.end();
}

}  // namespace

void MarkBusy(HWND window, bool busy) {
  auto& windows = BusyWindows();
  windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
  if (busy) windows.push_back(window);
}

void PumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));  // for the loop that waits for it
      return;
    }
    if (AimedAtBusy(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace shell::win32
