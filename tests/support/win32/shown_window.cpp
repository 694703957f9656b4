/*
 * Drives a shown window with simulated input and reads back its texts and focus. Input takes two
 * routes: SendInput goes through the system to the window in front, while posted messages go
 * straight to one control's queue. Either way nothing is handled until PumpMessages runs, which
 * the click, press and type helpers do themselves; after SendKey or SendText the caller has to
 * pump.
 */
#include "support/win32/shown_window.h"

#include <vector>

namespace testing_support {

void PumpMessages(shell::win32::Win32Window& window) {
  // Input from SendInput reaches the queue through the system a moment later: a few rounds, each
  // running what has arrived.
  for (int round = 0; round < 10; ++round) {
    MSG message;
    bool any = false;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      any = true;
      // A message handled here may destroy the window, so its handle is tested each time; later
      // messages are then dispatched without it.
      if (IsWindow(window.Handle()) && window.Translate(message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // Rounds 0 to 2 run even when empty, which gives late input about 30 ms to arrive; from round
    // 3 an empty one ends the wait.
    if (!any && round > 2) break;
    Sleep(10);
  }
}

void SendKey(WORD key, bool shift) {
  std::vector<INPUT> inputs;
  const auto add = [&](WORD code, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = code;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
  };
  // Shift goes down before the key and up after it, all in one SendInput call so that no other
  // input gets in between.
  if (shift) add(VK_SHIFT, false);
  add(key, false);
  add(key, true);
  if (shift) add(VK_SHIFT, true);
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void SendText(const std::wstring& text) {
  std::vector<INPUT> inputs;
  for (const wchar_t unit : text) {
    for (const DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = unit;  // VK_PACKET: TranslateMessage makes it the character
      input.ki.dwFlags = KEYEVENTF_UNICODE | up;
      inputs.push_back(input);
    }
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void PressKey(shell::win32::Win32Window& window, WORD key, bool shift) {
  SendKey(key, shift);
  PumpMessages(window);
}

void ClickOn(shell::win32::Win32Window& window, HWND control) {
  RECT area{};
  GetClientRect(control, &area);
  // Client coordinates, x in the low word: an 80 by 24 control is clicked at (40, 12).
  const LPARAM at = MAKELPARAM((area.right - area.left) / 2, (area.bottom - area.top) / 2);
  // Posted as the mouse posts them, so the control's own handling (capture, focus, the
  // notification on release) runs as for a user's click.
  PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(control, WM_LBUTTONUP, 0, at);
  PumpMessages(window);
}

void TypeText(shell::win32::Win32Window& window, const std::wstring& text) {
  const HWND focused = GetFocus();
  for (const wchar_t c : text) PostMessageW(focused, WM_CHAR, c, 1);
  PumpMessages(window);
}

std::wstring TextOf(HWND window) {
  // One place more for the terminating null, which the second resize drops: "OK" needs 3 and keeps
  // 2.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

const shell::Control* FocusedControl(const shell::win32::Win32Window& window, const shell::Form& form) {
  const HWND focused = GetFocus();
  for (const auto& control : form.Controls()) {
    const HWND handle = window.HandleOf(*control);
    // The focus may lie in a child window of the control, as with the edit field inside a combo
    // box.
    if (handle && (handle == focused || IsChild(handle, focused))) return control.get();
  }
  return nullptr;
}

}  // namespace testing_support
