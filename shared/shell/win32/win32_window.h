#pragma once
// The Win32 peers of a form: a dialog-class window (the dialog manager gives it the keys of a
// Windows dialog: IsDialogMessageW) with a standard control for each control of the table, at
// the table's pixels scaled to the window's DPI, in the dialog font. They show the form layer's
// state and report what the user did; the dialog manager's keys agree with the form layer's
// rules (tested), and where Windows would decide something else itself (select-on-focus, the
// focus given back after a handler) the form layer decides. Files dragged from the shell are
// the window's (drop_target.h), taken where the form layer says.

#include <memory>
#include <vector>

#include "shared/shell/form.h"
#include "shared/shell/win32/drop_target.h"
#include "shared/shell/win32/windows_ui.h"

namespace shell::win32 {

class Win32Window : public WindowPeer {
 public:
  Win32Window(Form& form, FormInput& input);
  ~Win32Window() override;

  ControlPeer* MakeControl(Control& control) override;
  void Changed(Property property) override;
  void DropFocus() override;
  void Close() override;

  // Puts the controls in tab order and shows the window where the system places new windows.
  void Show();
  // One message of the loop: the dialog manager's keys first. False when the loop must
  // translate and dispatch it itself.
  bool Translate(MSG& message);

  HWND Handle() const { return window_; }
  HWND HandleOf(const Control& control) const;
  // The control whose window is at a point of the screen, none between the controls.
  Control* ControlAt(POINT screen) const;
  UINT Dpi() const { return dpi_; }
  HFONT Font() const { return font_; }
  HFONT ListFont() const { return listFont_; }
  Form& Model() const { return form_; }
  FormInput& Input() const { return input_; }
  // The focus is about to move by the user's doing in this way (a click, a key).
  void ExpectFocusBy(FocusCause cause) { pendingCause_ = cause; }
  FocusCause TakeExpectedCause();

  // A control's rectangle in the window's client area at the window's DPI.
  RECT Scaled(const Rect& rect) const;

 private:
  class Peer;
  friend class Peer;

  static INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM w, LPARAM l);
  INT_PTR Handle(UINT message, WPARAM w, LPARAM l);
  void OnCommand(WORD id, WORD code);
  void ApplyDpi(UINT dpi, const RECT* suggested);
  Peer* PeerOf(WORD id) const;
  // The controls in the dialog manager's order, the form layer's tab order.
  void PutInTabOrder();
  // The dialog manager's tab stops and groups as the form layer has them now.
  void UpdateTabStops();

  Form& form_;
  FormInput& input_;
  HWND window_ = nullptr;
  HWND toolTips_ = nullptr;
  HFONT font_ = nullptr, listFont_ = nullptr;
  HICON bigIcon_ = nullptr, smallIcon_ = nullptr;
  UINT dpi_ = 96;
  std::vector<std::unique_ptr<Peer>> peers_;
  std::unique_ptr<DropRegistration> drops_;
  FocusCause pendingCause_ = FocusCause::WindowActivated;
  bool closing_ = false;
};

}  // namespace shell::win32
