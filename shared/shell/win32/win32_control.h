#pragma once
// The Win32 peer of one control of a form: a standard control of the window (STATIC, EDIT,
// BUTTON, COMBOBOX) at the table's rectangle scaled to the window's DPI, in the dialog font. It
// shows the form layer's state, and, subclassed, reports the focus, the selection and how the
// focus came; where the dialog manager would select a box's text itself, it does not.

#include "shared/shell/form.h"
#include "windows_ui.h"

namespace shell::win32 {

class Win32Window;

class Win32Control : public ControlPeer {
 public:
  Win32Control(Win32Window& window, Control& control, WORD id);
  ~Win32Control() override;
  Win32Control(const Win32Control&) = delete;
  Win32Control& operator=(const Win32Control&) = delete;

  void Changed(Property property) override;
  void TakeFocus(FocusCause cause) override;

  // Where the table puts it at the window's DPI, in the window's font.
  void Placed();

  HWND Handle() const { return handle_; }
  Control& Model() const { return control_; }
  // The control shows a change of the form layer's: what it reports meanwhile is no user's.
  bool Pushing() const { return pushing_; }

  // A text box's text as the user edited it.
  void ReportEdit();

 private:
  // The user's own selection in a text box.
  void ReportSelection();
  HFONT FittingListFont();
  static LRESULT CALLBACK Subclassed(HWND handle, UINT message, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR data);

  Win32Window& window_;
  Control& control_;
  WORD id_;
  HWND handle_ = nullptr;
  HFONT fittedFont_ = nullptr;  // the list's own font, when the window's is too large for it
  bool pushing_ = false;
};

}  // namespace shell::win32
