/*
 * Runs a form as a modeless dialog. The constructor creates an empty, hidden window and sizes it
 * for its DPI, MakeControl adds a peer for a control, and Show reveals the result. Messages enter
 * through DialogProcedure, which finds the object in DWLP_USER and passes them to Handle; what the
 * user did goes on to input_, and the form's own changes come back through Changed, DropFocus and
 * Close. A control's dialog id is kFirstControlId plus its place in the form's list, and the same
 * number less kFirstControlId indexes peers_, so both must keep the same order.
 */
#include "win32_window.h"

#include <algorithm>
#include <utility>

#include "busy_input.h"
#include "dialog_font.h"
#include "drop_target.h"
#include "job_display.h"
#include "platform/win32/wide_text.h"
#include "tab_order.h"
#include "tool_tips.h"
#include "win32_control.h"

namespace shell::win32 {

namespace {

constexpr WORD kFirstControlId = 100;  // below: IDOK and IDCANCEL, which no control takes

using platform::win32::Wide;

// An empty dialog, placed where the system places new windows (x CW_USEDEFAULT16); the window
// gets its size and controls once its DPI is known.
struct alignas(4) EmptyDialog {
  DLGTEMPLATE header;
  // The system reads these words straight after the header; zeros mean no menu, the standard
  // dialog class and an empty title.
  WORD menu = 0, windowClass = 0, title = 0;
};

// The program's icon (resource 1: each program's own) at the size the system draws it at a DPI.
HICON ProgramIcon(int metric, UINT dpi) {
  const int size = GetSystemMetricsForDpi(metric, dpi);
  // Loaded without LR_SHARED, so the caller owns the icon and must free it with DestroyIcon.
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

}  // namespace

Win32Window::Win32Window(Form& form, FormInput& input) : form_(form), input_(input) {
  EmptyDialog dialog{};
  dialog.header.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  dialog.header.x = static_cast<short>(0x8000);  // CW_USEDEFAULT16: where the system places new windows
  dialog.header.y = static_cast<short>(0x8000);
  dialog.header.cx = 100;
  dialog.header.cy = 50;
  // WM_INITDIALOG arrives inside this call and sets window_, so messages can reach Handle before
  // the members made below exist.
  window_ = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &dialog.header, nullptr, DialogProcedure, reinterpret_cast<LPARAM>(this));
  SetWindowTextW(window_, Wide(form.Caption()).c_str());
  toolTips_ = std::make_unique<ToolTips>(window_);
  ApplyDpi(GetDpiForWindow(window_), nullptr);
  EnableWindow(window_, form.Enabled());
  drops_ = std::make_unique<DropRegistration>(*this);
  job_ = std::make_unique<JobDisplay>(window_);
}

// What was made on the window goes before the window, and the fonts and icons go last, when
// nothing can draw with them. After Close the window is already gone, hence the IsWindow test.
Win32Window::~Win32Window() {
  job_.reset();
  drops_.reset();
  peers_.clear();
  if (IsWindow(window_)) DestroyWindow(window_);
  if (font_) DeleteObject(font_);
  if (listFont_) DeleteObject(listFont_);
  if (bigIcon_) DestroyIcon(bigIcon_);
  if (smallIcon_) DestroyIcon(smallIcon_);
}

// Scales the edges, not the width, so controls that touch at 96 DPI still touch. At 144 DPI, left
// 5 and width 5 give 8 to 15 (7.5 rounds up), and a neighbour starting at 10 starts at 15 too.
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
  // WM_SETICON does not free the icon it replaces, and only now has the window let go of the old
  // ones.
  if (oldBig) DestroyIcon(oldBig);
  if (oldSmall) DestroyIcon(oldSmall);
  RECT client{0, 0, MulDiv(form_.ClientWidth(), static_cast<int>(dpi), 96), MulDiv(form_.ClientHeight(), static_cast<int>(dpi), 96)};
  const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE));
  const DWORD extended = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE));
  // Turns the client size into the outer size. Left and top come out negative by the frame and
  // caption, so the size is the difference of the edges.
  AdjustWindowRectExForDpi(&client, style, FALSE, extended, dpi);
  // Only the corner of the suggested rectangle is used; the size is worked out from the form, so
  // that the client area fits the scaled controls.
  if (suggested) {
    SetWindowPos(window_, nullptr, suggested->left, suggested->top, client.right - client.left, client.bottom - client.top, SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    SetWindowPos(window_, nullptr, 0, 0, client.right - client.left, client.bottom - client.top, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
  }
  for (const auto& peer : peers_) {
    peer->Placed();
    // peer refers to the element inside the vector, so its distance from the start is its index:
    // the third peer gives 102, the id its tooltip was added under.
    toolTips_->Move(static_cast<UINT_PTR>(kFirstControlId + (&peer - peers_.data())), Scaled(peer->Model().Rectangle()));
  }
  // The old fonts must outlive the loop above, as controls may use them until they are placed
  // anew.
  if (old) DeleteObject(old);
  if (oldList) DeleteObject(oldList);
}

// The control must already be in the form's list, because its place there gives the id: the third
// control gets 102.
ControlPeer* Win32Window::MakeControl(Control& control) {
  const auto& controls = form_.Controls();
  const auto at = std::find_if(controls.begin(), controls.end(), [&](const auto& c) { return c.get() == &control; });
  const auto id = static_cast<WORD>(kFirstControlId + (at - controls.begin()));
  peers_.push_back(std::make_unique<Win32Control>(*this, control, id));
  Win32Control& peer = *peers_.back();
  if (!control.ToolTip().empty()) toolTips_->Add(peer.Handle(), id, Scaled(control.Rectangle()), control.ToolTip());
  // DM_SETDEFID makes this the button that Enter presses.
  if (control.Kind() == ControlKind::Button && form_.DefaultButton() == &control) SendMessageW(window_, DM_SETDEFID, id, 0);
  PutInTabOrder(*this);
  UpdateTabStops(*this);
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
  // Between the controls child is window_ itself, which is no peer's handle, so the search ends in
  // null.
  for (const auto& peer : peers_) {
    if (peer->Handle() == child) return &peer->Model();
  }
  return nullptr;
}

Win32Control* Win32Window::PeerOf(WORD id) const {
  // IDCANCEL (2) would wrap round to a huge index, and the id test turns it away first; 102 gives
  // peers_[2].
  const std::size_t index = id - kFirstControlId;
  return id >= kFirstControlId && index < peers_.size() ? peers_[index].get() : nullptr;
}

void Win32Window::Show() {
  PutInTabOrder(*this);
  UpdateTabStops(*this);
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
}

// Taking the cause also resets it, so one announcement serves one focus change, and a move nobody
// announced counts as the window's activation.
FocusCause Win32Window::TakeExpectedCause() { return std::exchange(pendingCause_, FocusCause::WindowActivated); }

// The cause has to be noted before IsDialogMessageW, which moves the focus within the call.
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
    UpdateTabStops(*this);  // a disabled window has no stops
  }
}

void Win32Window::DropFocus() {
  // Windows leaves a disabled control's focus nowhere; it is taken before the control goes.
  if (GetFocus() && IsChild(window_, GetFocus())) SetFocus(nullptr);
  UpdateTabStops(*this);
}

// closing_ is set first because WM_DESTROY is handled inside DestroyWindow, and only with the flag
// set does it post the quit message.
void Win32Window::Close() {
  closing_ = true;
  if (IsWindow(window_)) DestroyWindow(window_);
}

void Win32Window::ShowBusy(bool busy) { job_->ShowBusy(busy); }

void Win32Window::Pump() { PumpMessages(); }

void Win32Window::ShowProgress(const shared::Progress& progress) { job_->ShowProgress(progress); }

void Win32Window::OnCommand(WORD id, WORD code) {
  Win32Control* peer = PeerOf(id);
  if (!peer || peer->Pushing()) return;  // IDOK, IDCANCEL (Escape): no control of the window
  Control& control = peer->Model();
  switch (control.Kind()) {
    case ControlKind::Button:
    case ControlKind::OptionButton:
    case ControlKind::CheckBox:
      if (code == BN_CLICKED) input_.Clicked(control);
      break;
    case ControlKind::DropDown:
      // Windows does not send CBN_SELCHANGE for a selection set with CB_SETCURSEL. The index
      // passed on counts from 0.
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
  // Messages sent before WM_INITDIALOG, such as WM_SETFONT, find no object yet and get the default
  // handling.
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
    // job_ is null while the window is being built and once the destructor has dropped it.
    case WM_SETCURSOR:
      // Over the window and its controls (whose WM_SETCURSOR asks the window first).
      if (!job_ || !job_->SetWaitCursor()) return FALSE;
      // A dialog procedure's own TRUE only says the message was handled; the answer to its sender
      // goes through DWLP_MSGRESULT, and TRUE there keeps the control from setting its own cursor.
      SetWindowLongPtrW(window_, DWLP_MSGRESULT, TRUE);
      return TRUE;
    case WM_DESTROY:
      if (closing_) PostQuitMessage(0);
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace shell::win32
