#include "platform/console.h"

#include <array>

#include "system_calls.h"
#include "windows_api.h"

namespace platform {

namespace {

// A key that makes no character and is only held with others (Shift, Ctrl, Alt, the Windows
// keys) or toggles a lock is not the key a user presses to close the window.
bool IsModifierOrLock(WORD key) {
  switch (key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL: return true;
    default: return false;
  }
}

}  // namespace

void UseUtf8Console() { win32::SetConsoleCodePage(CP_UTF8); }

bool ConsoleClosesWithProgram() {
  DWORD mode = 0;
  // A redirected input or output is a file or pipe, which has no console mode.
  if (!win32::ConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) || !win32::ConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode)) {
    return false;
  }
  // A prompt (cmd, PowerShell) shares its console with the programs it starts; the console
  // Windows makes for a program started from Explorer holds that program alone.
  std::array<DWORD, 2> processes{};
  return win32::ConsoleProcessList(processes.data(), static_cast<DWORD>(processes.size())) == 1;
}

void DiscardKeysPressed() { win32::FlushConsoleInput(GetStdHandle(STD_INPUT_HANDLE)); }

void WaitForKeyPress() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  for (;;) {
    INPUT_RECORD record{};
    DWORD got = 0;
    if (!win32::ConsoleInput(input, &record, 1, &got) || got == 0) return;
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown && !IsModifierOrLock(record.Event.KeyEvent.wVirtualKeyCode)) return;
  }
}

}  // namespace platform
