#include "win32_window.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "platform/win32/wide_text.h"

namespace shell::win32 {

namespace {

constexpr WORD kFirstControlId = 100;  // below: IDOK and IDCANCEL, which no control takes
// The system's dialog font, MS Shell Dlg, in pixels at 96 DPI: 10 (7.5 points, where 8 would
// be 11) so that the longest captions fit the windows' pixel sizes ("Pad tracks under 4 sec." in
// 137 pixels beside its mark), and 9 in the drop-down lists, whose button takes 17 of their 81
// ("Silence to End").
constexpr int kFontPixels = 10;
constexpr int kListFontPixels = 9;

using platform::win32::Wide;

using platform::win32::Narrow;

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// An empty dialog, placed where the system places new windows (x CW_USEDEFAULT16); the window
// gets its size and controls once its DPI is known.
struct alignas(4) EmptyDialog {
  DLGTEMPLATE header;
  WORD menu = 0, windowClass = 0, title = 0;
};

// MS Shell Dlg of a height in pixels at the window's DPI.
HFONT DialogFontOfHeight(int height) {
  LOGFONTW font{};
  font.lfHeight = -height;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = CLEARTYPE_QUALITY;
  std::wcscpy(font.lfFaceName, L"MS Shell Dlg");
  return CreateFontIndirectW(&font);
}

HFONT DialogFont(int pixels, UINT dpi) { return DialogFontOfHeight(MulDiv(pixels, static_cast<int>(dpi), 96)); }

int TextWidth(HDC context, HFONT font, const std::string& text) {
  const HGDIOBJ old = SelectObject(context, font);
  RECT extent{};
  const std::wstring wide = Wide(text);
  DrawTextW(context, wide.c_str(), static_cast<int>(wide.size()), &extent, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(context, old);
  return extent.right - extent.left;
}

// The program's icon (resource 1: each program's own) at the size the system draws it at a DPI.
HICON ProgramIcon(int metric, UINT dpi) {
  const int size = GetSystemMetricsForDpi(metric, dpi);
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

}  // namespace

// One control's standard Windows control, subclassed to report the focus, the selection and
// how the focus came.
class Win32Window::Peer : public ControlPeer {
 public:
  Peer(Win32Window& window, Control& control, WORD id) : window_(window), control_(control), id_(id) {
    const Rect& table = control.Rectangle();
    const RECT at = window.Scaled(table);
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
    // The list of a drop-down list opens below it: the window's own height is its list's.
    const int height = control.Kind() == ControlKind::DropDown ? (at.bottom - at.top) * 10 : at.bottom - at.top;
    handle_ = CreateWindowExW(extended, kind, L"", style, at.left, at.top, at.right - at.left, height, window.Handle(),
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SetWindowSubclass(handle_, Subclassed, id, reinterpret_cast<DWORD_PTR>(this));
    Placed();
    Changed(Property::Caption);
    Changed(Property::Items);
    Changed(Property::Checked);
    Changed(Property::Selection);
    EnableWindow(handle_, control.Enabled());
  }
  ~Peer() override {
    if (IsWindow(handle_)) RemoveWindowSubclass(handle_, Subclassed, id_);
    if (fittedFont_) DeleteObject(fittedFont_);
  }

  void Changed(Property property) override {
    pushing_ = true;
    switch (property) {
      case Property::Caption:
      case Property::Text:
        if (control_.Kind() != ControlKind::DropDown) SetWindowTextW(handle_, Wide(control_.Caption()).c_str());
        break;
      case Property::Enabled:
        EnableWindow(handle_, control_.Enabled());
        window_.UpdateTabStops();
        break;
      case Property::Checked:
        if (control_.Kind() == ControlKind::CheckBox) {
          SendMessageW(handle_, BM_SETCHECK, static_cast<CheckBox&>(control_).Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
        } else if (control_.Kind() == ControlKind::OptionButton) {
          SendMessageW(handle_, BM_SETCHECK, static_cast<OptionButton&>(control_).Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
          window_.UpdateTabStops();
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

  void TakeFocus(FocusCause cause) override {
    if (GetFocus() == handle_) return;
    window_.ExpectFocusBy(cause);
    SetFocus(handle_);
  }

  // Where the table puts it at the window's DPI, in the window's font.
  void Placed() {
    const RECT at = window_.Scaled(control_.Rectangle());
    const int height = control_.Kind() == ControlKind::DropDown ? (at.bottom - at.top) * 10 : at.bottom - at.top;
    SetWindowPos(handle_, nullptr, at.left, at.top, at.right - at.left, height, SWP_NOZORDER | SWP_NOACTIVATE);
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

  HWND Handle() const { return handle_; }
  Control& Model() const { return control_; }
  bool Pushing() const { return pushing_; }

  // The user's own selection in a text box (Windows tells no direction: the form layer's is
  // kept when it covers the same text).
  void ReportSelection() {
    if (control_.Kind() != ControlKind::TextBox || pushing_) return;
    DWORD start = 0, end = 0;
    SendMessageW(handle_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    auto& box = static_cast<TextBox&>(control_);
    const TextSelection known = box.Selection();
    if (known.Start() == static_cast<int>(start) && known.Start() + known.Length() == static_cast<int>(end)) return;
    window_.Input().Selected(box, {static_cast<int>(start), static_cast<int>(end)});
  }

  void ReportEdit() {
    if (pushing_) return;
    DWORD start = 0, end = 0;
    SendMessageW(handle_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    window_.Input().Edited(static_cast<TextBox&>(control_), Narrow(TextOf(handle_)), {static_cast<int>(start), static_cast<int>(end)});
  }

 private:
  // A drop-down list's font: the window's list font, unless an item would not fit the field
  // beside the list's button with it. The button and the field's edges are rounded up at
  // fractional scales and the font's height to the nearest pixel, so at 120 and 144 DPI
  // "Silence to End" would be wider than its field: the list then takes the largest smaller
  // height at which every item shows whole (with the pixel's margin on either side the field
  // draws it with).
  HFONT FittingListFont() {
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

  static LRESULT CALLBACK Subclassed(HWND handle, UINT message, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR data) {
    auto& peer = *reinterpret_cast<Peer*>(data);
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
        peer.window_.UpdateTabStops();  // Tab leaves an option group from the focused option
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

  Win32Window& window_;
  Control& control_;
  WORD id_;
  HWND handle_ = nullptr;
  HFONT fittedFont_ = nullptr;  // the list's own font, when the window's is too large for it
  bool pushing_ = false;
};

Win32Window::Win32Window(Form& form, FormInput& input) : form_(form), input_(input) {
  EmptyDialog dialog{};
  dialog.header.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  dialog.header.x = static_cast<short>(0x8000);  // CW_USEDEFAULT16: where the system places new windows
  dialog.header.y = static_cast<short>(0x8000);
  dialog.header.cx = 100;
  dialog.header.cy = 50;
  window_ = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &dialog.header, nullptr, DialogProcedure, reinterpret_cast<LPARAM>(this));
  SetWindowTextW(window_, Wide(form.Caption()).c_str());
  toolTips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, GetModuleHandleW(nullptr), nullptr);
  ApplyDpi(GetDpiForWindow(window_), nullptr);
  EnableWindow(window_, form.Enabled());
  drops_ = std::make_unique<DropRegistration>(*this);
}

Win32Window::~Win32Window() {
  drops_.reset();
  peers_.clear();
  if (IsWindow(window_)) DestroyWindow(window_);
  if (font_) DeleteObject(font_);
  if (listFont_) DeleteObject(listFont_);
  if (bigIcon_) DestroyIcon(bigIcon_);
  if (smallIcon_) DestroyIcon(smallIcon_);
}

RECT Win32Window::Scaled(const Rect& rect) const {
  const auto scale = [this](int pixels) { return MulDiv(pixels, static_cast<int>(dpi_), 96); };
  return {scale(rect.left), scale(rect.top), scale(rect.left + rect.width), scale(rect.top + rect.height)};
}

void Win32Window::ApplyDpi(UINT dpi, const RECT* suggested) {
  dpi_ = dpi;
  HFONT old = font_, oldList = listFont_;
  font_ = DialogFont(kFontPixels, dpi);
  listFont_ = DialogFont(kListFontPixels, dpi);
  // The icons drawn for this DPI (at 150 %: 24 pixels in the caption, 48 in Alt+Tab), not the
  // system's 16 and 32 stretched.
  HICON oldBig = bigIcon_, oldSmall = smallIcon_;
  bigIcon_ = ProgramIcon(SM_CXICON, dpi);
  smallIcon_ = ProgramIcon(SM_CXSMICON, dpi);
  SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
  SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
  if (oldBig) DestroyIcon(oldBig);
  if (oldSmall) DestroyIcon(oldSmall);
  RECT client{0, 0, MulDiv(form_.ClientWidth(), static_cast<int>(dpi), 96), MulDiv(form_.ClientHeight(), static_cast<int>(dpi), 96)};
  const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE));
  const DWORD extended = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE));
  AdjustWindowRectExForDpi(&client, style, FALSE, extended, dpi);
  if (suggested) {
    SetWindowPos(window_, nullptr, suggested->left, suggested->top, client.right - client.left, client.bottom - client.top, SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    SetWindowPos(window_, nullptr, 0, 0, client.right - client.left, client.bottom - client.top, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
  }
  for (const auto& peer : peers_) {
    peer->Placed();
    TTTOOLINFOW place{};
    place.cbSize = sizeof place;
    place.hwnd = window_;
    place.uId = static_cast<UINT_PTR>(kFirstControlId + (&peer - peers_.data()));
    place.rect = Scaled(peer->Model().Rectangle());
    SendMessageW(toolTips_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&place));
  }
  if (old) DeleteObject(old);
  if (oldList) DeleteObject(oldList);
}

ControlPeer* Win32Window::MakeControl(Control& control) {
  const auto& controls = form_.Controls();
  const auto at = std::find_if(controls.begin(), controls.end(), [&](const auto& c) { return c.get() == &control; });
  const auto id = static_cast<WORD>(kFirstControlId + (at - controls.begin()));
  peers_.push_back(std::make_unique<Peer>(*this, control, id));
  Peer& peer = *peers_.back();
  if (!control.ToolTip().empty()) {
    std::wstring tip = Wide(control.ToolTip());
    // One tool on the control, and one on its place in the window: a disabled control takes no
    // mouse moves, which then go to the window.
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(peer.Handle());
    tool.lpszText = tip.data();
    SendMessageW(toolTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    TTTOOLINFOW place{};
    place.cbSize = sizeof place;
    place.uFlags = TTF_SUBCLASS;
    place.hwnd = window_;
    place.uId = id;
    place.rect = Scaled(control.Rectangle());
    place.lpszText = tip.data();
    SendMessageW(toolTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&place));
  }
  if (control.Kind() == ControlKind::Button && form_.DefaultButton() == &control) SendMessageW(window_, DM_SETDEFID, id, 0);
  PutInTabOrder();
  UpdateTabStops();
  return &peer;
}

HWND Win32Window::HandleOf(const Control& control) const {
  for (const auto& peer : peers_) {
    if (&peer->Model() == &control) return peer->Handle();
  }
  return nullptr;
}

Control* Win32Window::ControlAt(POINT screen) const {
  POINT at = screen;
  ScreenToClient(window_, &at);
  // Disabled controls too: a box that is disabled is under the pointer, and refuses.
  const HWND child = ChildWindowFromPointEx(window_, at, CWP_SKIPINVISIBLE);
  for (const auto& peer : peers_) {
    if (peer->Handle() == child) return &peer->Model();
  }
  return nullptr;
}

Win32Window::Peer* Win32Window::PeerOf(WORD id) const {
  const std::size_t index = id - kFirstControlId;
  return id >= kFirstControlId && index < peers_.size() ? peers_[index].get() : nullptr;
}

void Win32Window::PutInTabOrder() {
  // The dialog manager goes through the controls in their Z order.
  HWND previous = HWND_TOP;
  for (Control* control : form_.ControlsInTabOrder()) {
    const HWND handle = HandleOf(*control);
    if (!handle) continue;
    SetWindowPos(handle, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = handle;
  }
}

void Win32Window::UpdateTabStops() {
  // The dialog manager's Tab goes to the next control with WS_TABSTOP: the stops are the form
  // layer's (Form::IsTabStop), updated whenever what they depend on changes (an enabled state,
  // an option's mark, the focus). Its arrow keys go round the controls from one WS_GROUP to the
  // next: an option group is one such group, every other control a group of its own.
  const OptionButton* lastOption = nullptr;
  for (Control* control : form_.ControlsInTabOrder()) {
    const HWND handle = HandleOf(*control);
    if (!handle) continue;
    bool startsGroup = true;
    if (control->Kind() == ControlKind::OptionButton) {
      const auto* option = static_cast<const OptionButton*>(control);
      startsGroup = !lastOption || lastOption->Group() != option->Group();
      lastOption = option;
    } else {
      lastOption = nullptr;
    }
    const LONG_PTR was = GetWindowLongPtrW(handle, GWL_STYLE);
    LONG_PTR style = was & ~static_cast<LONG_PTR>(WS_TABSTOP | WS_GROUP);
    if (startsGroup) style |= WS_GROUP;
    if (form_.IsTabStop(*control)) style |= WS_TABSTOP;
    if (style != was) SetWindowLongPtrW(handle, GWL_STYLE, style);
  }
}

void Win32Window::Show() {
  PutInTabOrder();
  UpdateTabStops();
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
}

FocusCause Win32Window::TakeExpectedCause() { return std::exchange(pendingCause_, FocusCause::WindowActivated); }

bool Win32Window::Translate(MSG& message) {
  if (message.message == WM_KEYDOWN && IsChild(window_, message.hwnd)) {
    switch (message.wParam) {
      case VK_TAB: ExpectFocusBy(GetKeyState(VK_SHIFT) < 0 ? FocusCause::BackTab : FocusCause::Tab); break;
      case VK_UP:
      case VK_DOWN:
      case VK_LEFT:
      case VK_RIGHT: ExpectFocusBy(FocusCause::Arrow); break;
      default: break;
    }
  }
  return IsDialogMessageW(window_, &message);
}

void Win32Window::Changed(Property property) {
  if (property == Property::Caption) SetWindowTextW(window_, Wide(form_.Caption()).c_str());
  if (property == Property::Enabled) {
    EnableWindow(window_, form_.Enabled());
    UpdateTabStops();  // a disabled window has no stops
  }
}

void Win32Window::DropFocus() {
  // Windows leaves a disabled control's focus nowhere; it is taken before the control goes.
  if (GetFocus() && IsChild(window_, GetFocus())) SetFocus(nullptr);
  UpdateTabStops();
}

void Win32Window::Close() {
  closing_ = true;
  if (IsWindow(window_)) DestroyWindow(window_);
}

void Win32Window::OnCommand(WORD id, WORD code) {
  Peer* peer = PeerOf(id);
  if (!peer || peer->Pushing()) return;  // IDOK, IDCANCEL (Escape): no control of the window
  Control& control = peer->Model();
  switch (control.Kind()) {
    case ControlKind::Button:
    case ControlKind::OptionButton:
    case ControlKind::CheckBox:
      if (code == BN_CLICKED) input_.Clicked(control);
      break;
    case ControlKind::DropDown:
      if (code == CBN_SELCHANGE) {
        input_.ChoseItem(static_cast<DropDown&>(control), static_cast<int>(SendMessageW(peer->Handle(), CB_GETCURSEL, 0, 0)));
      }
      break;
    case ControlKind::TextBox:
      if (code == EN_CHANGE) peer->ReportEdit();
      break;
    case ControlKind::Label:
      break;
  }
}

INT_PTR CALLBACK Win32Window::DialogProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(window, DWLP_USER, l);
    reinterpret_cast<Win32Window*>(l)->window_ = window;
    return FALSE;  // the form layer gives the focus
  }
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, DWLP_USER));
  return self ? self->Handle(message, w, l) : FALSE;
}

INT_PTR Win32Window::Handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(w), HIWORD(w));
      return TRUE;
    case WM_CLOSE:
      input_.CloseRequested();  // which calls Close when the window may close
      return TRUE;
    case WM_DPICHANGED:
      ApplyDpi(HIWORD(w), reinterpret_cast<const RECT*>(l));
      return TRUE;
    case WM_DESTROY:
      if (closing_) PostQuitMessage(0);
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace shell::win32
