/*
 * Measures each control's text in its own font and compares it with the control's client area.
 * ExpectCaptionsFit walks the form's controls, finds each window handle and chooses by kind the
 * room to add around the text that TextSize measured. The checks are non-fatal, so one run reports
 * every misfit it finds, by control name and DPI.
 */
#include "support/win32/caption_fit.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/wide_text.h"

namespace testing_support {

namespace {

using platform::win32::Wide;

// A context from GetDC does not come with the control's font, so that is selected first.
// DT_CALCRECT measures without drawing, and DT_NOPREFIX counts an ampersand as an ordinary
// character.
SIZE TextSize(HWND control, const std::string& text) {
  const HDC context = GetDC(control);
  const HGDIOBJ old = SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT extent{};
  const std::wstring wide = Wide(text);
  DrawTextW(context, wide.c_str(), static_cast<int>(wide.size()), &extent, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(context, old);
  ReleaseDC(control, context);
  return {extent.right - extent.left, extent.bottom - extent.top};
}

}  // namespace

void ExpectCaptionsFit(const shell::win32::Win32Window& window, const shell::Form& form) {
  const UINT dpi = window.Dpi();
  // Allowances are written for 96 DPI. MulDiv rounds to the nearest pixel: 3 becomes 4 at 120 DPI
  // (3.75).
  const auto scaled = [dpi](int pixels) { return MulDiv(pixels, static_cast<int>(dpi), 96); };
  for (const auto& control : form.Controls()) {
    const HWND handle = window.HandleOf(*control);
    RECT area{};
    GetClientRect(handle, &area);
    const int width = area.right - area.left, height = area.bottom - area.top;
    const std::string& name = control->Name();
    switch (control->Kind()) {
      case shell::ControlKind::Button: {
        // The frame's edges and the focus rectangle inside them: 3 pixels a side at 96 DPI.
        const SIZE text = TextSize(handle, control->Caption());
        // At 96 DPI a client width of 89 leaves 83 pixels for the text.
        EXPECT_LE(text.cx + 2 * scaled(3), width) << name << " at " << dpi << " DPI";
        EXPECT_LE(text.cy + 2 * scaled(2), height) << name << " at " << dpi << " DPI";
        break;
      }
      case shell::ControlKind::CheckBox:
      case shell::ControlKind::OptionButton: {
        // The mark, the gap after it, and the focus rectangle around the caption.
        const SIZE text = TextSize(handle, control->Caption());
        // Asked for at the window's DPI, so it must not be scaled again.
        const int mark = GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi);
        EXPECT_LE(mark + scaled(4) + text.cx + scaled(2), width) << name << " at " << dpi << " DPI";
        EXPECT_LE(text.cy, height) << name << " at " << dpi << " DPI";
        break;
      }
      case shell::ControlKind::Label: {
        const SIZE text = TextSize(handle, control->Caption());
        EXPECT_LE(text.cx, width) << name << " at " << dpi << " DPI";
        EXPECT_LE(text.cy, height) << name << " at " << dpi << " DPI";
        break;
      }
      case shell::ControlKind::DropDown: {
        // Each item in the closed list's field, beside its button.
        COMBOBOXINFO info{};
        // GetComboBoxInfo fails unless the size is set, and the field's width would then stay 0.
        info.cbSize = sizeof info;
        GetComboBoxInfo(handle, &info);
        const int field = info.rcItem.right - info.rcItem.left;
        const auto& list = static_cast<const shell::DropDown&>(*control);
        for (int i = 0; i < list.ItemCount(); ++i) {
          EXPECT_LE(TextSize(handle, list.ItemText(i)).cx + scaled(2), field) << name << ": " << list.ItemText(i) << " at " << dpi << " DPI";
        }
        break;
      }
      case shell::ControlKind::TextBox:
        // An accented capital and a descender stand for a full line; only height is checked,
        // whatever the box holds.
        EXPECT_LE(TextSize(handle, "Ág").cy, height) << name << " at " << dpi << " DPI";
        break;
    }
  }
}

}  // namespace testing_support
