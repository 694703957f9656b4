#include "win32_control.h"

#include <string>

#include "dialog_font.h"
#include "platform/win32/wide_text.h"
#include "tab_order.h"
#include "win32_window.h"

namespace shell::win32 {

namespace {

using platform::win32::Narrow;
using platform::win32::Wide;

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The list of a drop-down list opens below it: the window's own height is its list's.
int WindowHeight(const Control& control, const RECT& at) {
  return control.Kind() == ControlKind::DropDown ? (at.bottom - at.top) * 10 : at.bottom - at.top;
}

}  // namespace

Win32Control::Win32Control(Win32Window& window, Control& control, WORD id) : window_(window), control_(control), id_(id) {
  const RECT at = window.Scaled(control.Rectangle());
  DWORD style = WS_CHILD | WS_VISIBLE;
  DWORD extended = 0;
  const wchar_t* kind = L"STATIC";
  switch (control.Kind()) {
    case ControlKind::Label: style |= SS_LEFT | SS_NOPREFIX; break;
    case ControlKind::TextBox:
      kind = L"EDIT";
      style |= ES_AUTOHSCROLL | ES_LEFT;
      extended = WS_EX_CLIENTEDGE;
      break;
    case ControlKind::Button: kind = L"BUTTON", style |= BS_PUSHBUTTON; break;
    case ControlKind::OptionButton: kind = L"BUTTON", style |= BS_AUTORADIOBUTTON; break;
    case ControlKind::CheckBox: kind = L"BUTTON", style |= BS_CHECKBOX; break;
    case ControlKind::DropDown: kind = L"COMBOBOX", style |= CBS_DROPDOWNLIST | WS_VSCROLL; break;
  }
  handle_ = CreateWindowExW(extended, kind, L"", style, at.left, at.top, at.right - at.left, WindowHeight(control, at), window.Handle(),
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SetWindowSubclass(handle_, Subclassed, id, reinterpret_cast<DWORD_PTR>(this));
  Placed();
  Changed(Property::Caption);
  Changed(Property::Items);
  Changed(Property::Checked);
  Changed(Property::Selection);
  EnableWindow(handle_, control.Enabled());
}

Win32Control::~Win32Control() {
  if (IsWindow(handle_)) RemoveWindowSubclass(handle_, Subclassed, id_);
  if (fittedFont_) DeleteObject(fittedFont_);
}

void Win32Control::Changed(Property property) {
  pushing_ = true;
  switch (property) {
    case Property::Caption:
    case Property::Text:
      if (control_.Kind() != ControlKind::DropDown) SetWindowTextW(handle_, Wide(control_.Caption()).c_str());
      break;
    case Property::Enabled:
      EnableWindow(handle_, control_.Enabled());
      UpdateTabStops(window_);
      break;
    case Property::Checked:
      if (control_.Kind() == ControlKind::CheckBox) {
        SendMessageW(handle_, BM_SETCHECK, static_cast<CheckBox&>(control_).Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
      } else if (control_.Kind() == ControlKind::OptionButton) {
        SendMessageW(handle_, BM_SETCHECK, static_cast<OptionButton&>(control_).Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
        UpdateTabStops(window_);
      }
      break;
    case Property::Items:
      if (control_.Kind() == ControlKind::DropDown) {
        const auto& list = static_cast<DropDown&>(control_);
        SendMessageW(handle_, CB_RESETCONTENT, 0, 0);
        for (int i = 0; i < list.ItemCount(); ++i) SendMessageW(handle_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(list.ItemText(i)).c_str()));
        SendMessageW(handle_, CB_SETCURSEL, static_cast<WPARAM>(list.ListIndex()), 0);
        Placed();  // in a font its new items fit
      }
      break;
    case Property::ListIndex:
      SendMessageW(handle_, CB_SETCURSEL, static_cast<WPARAM>(static_cast<DropDown&>(control_).ListIndex()), 0);
      break;
    case Property::Selection:
      if (control_.Kind() == ControlKind::TextBox) {
        // From the anchor to the caret: EM_SETSEL puts the caret at its second position.
        const TextSelection selection = static_cast<TextBox&>(control_).Selection();
        SendMessageW(handle_, EM_SETSEL, static_cast<WPARAM>(selection.anchor), static_cast<LPARAM>(selection.caret));
      }
      break;
    case Property::LooksDefault:
      break;  // the dialog manager draws the button Enter presses, by the same rule
  }
  pushing_ = false;
}

void Win32Control::TakeFocus(FocusCause cause) {
  if (GetFocus() == handle_) return;
  window_.ExpectFocusBy(cause);
  SetFocus(handle_);
}

void Win32Control::Placed() {
  const RECT at = window_.Scaled(control_.Rectangle());
  SetWindowPos(handle_, nullptr, at.left, at.top, at.right - at.left, WindowHeight(control_, at), SWP_NOZORDER | SWP_NOACTIVATE);
  const HFONT font = control_.Kind() == ControlKind::DropDown ? FittingListFont() : window_.Font();
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  if (control_.Kind() == ControlKind::DropDown) {
    // The closed list as high as the table says: its field and the edges the system draws
    // around it, whatever their size at this DPI. Steps converge on it; the field is tracked
    // here, as the height read back need not be the height last given (wine adds 2).
    const int wanted = at.bottom - at.top;
    int field = static_cast<int>(SendMessageW(handle_, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    for (int step = 0; step < 4; ++step) {
      RECT closed{};
      GetWindowRect(handle_, &closed);
      const int off = wanted - (closed.bottom - closed.top);
      if (off == 0 || field + off < 1) break;
      field += off;
      SendMessageW(handle_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
    }
  }
}

// Windows tells no direction: the form layer's is kept when it covers the same text.
void Win32Control::ReportSelection() {
  if (control_.Kind() != ControlKind::TextBox || pushing_) return;
  DWORD start = 0, end = 0;
  SendMessageW(handle_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  auto& box = static_cast<TextBox&>(control_);
  const TextSelection known = box.Selection();
  if (known.Start() == static_cast<int>(start) && known.Start() + known.Length() == static_cast<int>(end)) return;
  window_.Input().Selected(box, {static_cast<int>(start), static_cast<int>(end)});
}

void Win32Control::ReportEdit() {
  if (pushing_) return;
  DWORD start = 0, end = 0;
  SendMessageW(handle_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  window_.Input().Edited(static_cast<TextBox&>(control_), Narrow(TextOf(handle_)), {static_cast<int>(start), static_cast<int>(end)});
}

// A drop-down list's font: the window's list font, unless an item would not fit the field
// beside the list's button with it. The button and the field's edges are rounded up at
// fractional scales and the font's height to the nearest pixel, so at 120 and 144 DPI
// "Silence to End" would be wider than its field: the list then takes the largest smaller
// height at which every item shows whole (with the pixel's margin on either side the field
// draws it with).
HFONT Win32Control::FittingListFont() {
  const auto& list = static_cast<const DropDown&>(control_);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  GetComboBoxInfo(handle_, &info);
  const UINT dpi = window_.Dpi();
  const int room = info.rcItem.right - info.rcItem.left - MulDiv(2, static_cast<int>(dpi), 96);
  const HDC context = GetDC(handle_);
  const auto fits = [&](HFONT font) {
    for (int i = 0; i < list.ItemCount(); ++i) {
      if (TextWidth(context, font, list.ItemText(i)) > room) return false;
    }
    return true;
  };
  HFONT chosen = window_.ListFont();
  HFONT fitted = nullptr;
  const int smallest = MulDiv(kListFontPixels - 2, static_cast<int>(dpi), 96);
  for (int height = MulDiv(kListFontPixels, static_cast<int>(dpi), 96) - 1; !fits(chosen) && height >= smallest; --height) {
    if (fitted) DeleteObject(fitted);
    chosen = fitted = DialogFontOfHeight(height);
  }
  ReleaseDC(handle_, context);
  if (fittedFont_ != fitted) {
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(chosen), FALSE);
    if (fittedFont_) DeleteObject(fittedFont_);
    fittedFont_ = fitted;
  }
  return chosen;
}

LRESULT CALLBACK Win32Control::Subclassed(HWND handle, UINT message, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR data) {
  auto& peer = *reinterpret_cast<Win32Control*>(data);
  switch (message) {
    case WM_GETDLGCODE:
      // The dialog manager would select a box's whole text whenever Tab reaches it:
      // select-on-focus is the form layer's, by how the focus came.
      if (peer.control_.Kind() == ControlKind::TextBox) return DefSubclassProc(handle, message, w, l) & ~DLGC_HASSETSEL;
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      if (GetFocus() != handle) peer.window_.ExpectFocusBy(FocusCause::Click);
      break;
    case WM_CONTEXTMENU:
      peer.window_.ExpectFocusBy(FocusCause::ContextMenu);
      break;
    case WM_SETFOCUS: {
      const LRESULT result = DefSubclassProc(handle, message, w, l);
      const FocusCause cause = peer.window_.TakeExpectedCause();
      peer.window_.Input().FocusArrived(peer.control_, cause);
      UpdateTabStops(peer.window_);  // Tab leaves an option group from the focused option
      return result;
    }
    case WM_KILLFOCUS:
      peer.ReportSelection();
      break;
    case WM_LBUTTONUP:
    case WM_KEYUP: {
      const LRESULT result = DefSubclassProc(handle, message, w, l);
      peer.ReportSelection();
      return result;
    }
    default:
      break;
  }
  return DefSubclassProc(handle, message, w, l);
}

}  // namespace shell::win32
