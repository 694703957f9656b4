#pragma once
// The Win32 peer of a form's window: a dialog-class window (the dialog manager gives it the keys
// of a Windows dialog: IsDialogMessageW), sized to the window's client pixels at its DPI, with
// the program's icons drawn for that DPI, a peer for each control (win32_control.h), their
// tooltips (tool_tips.h) and tab order (tab_order.h). It shows the form layer's state and
// reports what the user did; the dialog manager's keys agree with the form layer's rules
// (tested), and where Windows would decide something else itself (select-on-focus, the focus
// given back after a handler) the form layer decides. Files dragged from the shell are the
// window's (drop_target.h), taken where the form layer says; what it shows of a job is
// job_display.h's.

#include <memory>
#include <vector>

#include "shared/shell/form.h"
#include "windows_ui.h"

namespace shell::win32 {

class DropRegistration;
class JobDisplay;
class ToolTips;
class Win32Control;

class Win32Window : public WindowPeer {
 public:
  Win32Window(Form& form, FormInput& input);
  ~Win32Window() override;

  ControlPeer* MakeControl(Control& control) override;
  void Changed(Property property) override;
  void DropFocus() override;
  void Close() override;
  void ShowBusy(bool busy) override;
  void Pump() override;
  void ShowProgress(const shared::Progress& progress) override;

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
  static INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM w, LPARAM l);
  INT_PTR Handle(UINT message, WPARAM w, LPARAM l);
  void OnCommand(WORD id, WORD code);
  // The fonts, icons, size and controls' places for a DPI; at a new one where the system
  // suggests.
  void ApplyDpi(UINT dpi, const RECT* suggested);
  Win32Control* PeerOf(WORD id) const;

  Form& form_;
  FormInput& input_;
  HWND window_ = nullptr;
  std::unique_ptr<ToolTips> toolTips_;
  HFONT font_ = nullptr, listFont_ = nullptr;
  HICON bigIcon_ = nullptr, smallIcon_ = nullptr;
  UINT dpi_ = 96;
  std::vector<std::unique_ptr<Win32Control>> peers_;
  std::unique_ptr<DropRegistration> drops_;
  FocusCause pendingCause_ = FocusCause::WindowActivated;
  bool closing_ = false;
  std::unique_ptr<JobDisplay> job_;
};

}  // namespace shell::win32
