/*
 * Both functions walk the form's tab order and write it onto the window's controls, one as Z order
 * and one as style bits, passing over controls without a handle.
 */
#include "tab_order.h"

#include "win32_window.h"

namespace shell::win32 {

void PutInTabOrder(const Win32Window& window) {
  HWND previous = HWND_TOP;
  for (Control* control : window.Model().ControlsInTabOrder()) {
    const HWND handle = window.HandleOf(*control);
    if (!handle) continue;
    // Each control goes directly behind the one before it; the first goes to the top.
    SetWindowPos(handle, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = handle;
  }
}

void UpdateTabStops(const Win32Window& window) {
  const Form& form = window.Model();
  const OptionButton* lastOption = nullptr;
  for (Control* control : form.ControlsInTabOrder()) {
    const HWND handle = window.HandleOf(*control);
    if (!handle) continue;
    bool startsGroup = true;
    if (control->Kind() == ControlKind::OptionButton) {
      const auto* option = static_cast<const OptionButton*>(control);
      startsGroup = !lastOption || lastOption->Group() != option->Group();
      lastOption = option;
    } else {
      // Another kind of control ends the run: options A, A, a button, then option A start groups
      // at the first, third and fourth.
      lastOption = nullptr;
    }
    const LONG_PTR was = GetWindowLongPtrW(handle, GWL_STYLE);
    LONG_PTR style = was & ~static_cast<LONG_PTR>(WS_TABSTOP | WS_GROUP);
    if (startsGroup) style |= WS_GROUP;
    if (form.IsTabStop(*control)) style |= WS_TABSTOP;
    if (style != was) SetWindowLongPtrW(handle, GWL_STYLE, style);
  }
}

}  // namespace shell::win32
