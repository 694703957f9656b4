#pragma once
// A window's tooltips: each control's tip on the control, and again on its place in the window,
// since a disabled control takes no mouse moves (they go to the window then).

#include <string>

#include "windows_ui.h"

namespace shell::win32 {

class ToolTips {
 public:
  // The tooltip window, owned by `window` (it goes with it).
  explicit ToolTips(HWND window);

  // A tip on `control` and on `place` (its id as the window's tool) at `at`, in client pixels.
  void Add(HWND control, UINT_PTR place, const RECT& at, const std::string& tip);
  // A place at the window's new DPI; nothing for a place without a tip.
  void Move(UINT_PTR place, const RECT& at);

 private:
  HWND window_;
  HWND tips_;
};

}  // namespace shell::win32
