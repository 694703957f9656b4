#pragma once
// The seam between the form layer and a toolkit that draws it. A backend translates, and
// decides nothing: it makes a peer for the window and one for each control, shows in them what
// the form layer changes (ControlPeer::Changed), and reports what the user did in the form
// layer's words (FormInput). Which button Enter presses, where the focus goes, what a click on
// an option button clears: all of that is the form layer's (form.h).
//
// A backend may be built into a module of its own that the program loads only to show its
// window; it then reaches the form layer only through these virtual functions and the inline
// getters of controls.h and form.h.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shared/job_ui.h"

namespace shell {

class Control;
class DropDown;
class Form;
class TextBox;
struct TextSelection;

// The keys the form layer gives a meaning in a window: every other key is the focused control's
// own (characters and caret keys in a text box, a list's keys).
enum class Key { Enter, Space, Tab, BackTab, Up, Down, Left, Right, Escape };

// How a control got the focus: what select-on-focus and the focus given back go by.
enum class FocusCause {
  Tab,              // Tab, or the window opening on its first control
  BackTab,          // Shift+Tab
  Click,            // the mouse
  Arrow,            // an arrow key within an option group
  Code,             // a handler's SetFocus
  WindowActivated,  // the window came back from another one: the control it had
  ContextMenu,      // the control's own context menu closed
  Restored,         // given back after a handler that had disabled it
};

// What a control or the window shows that the form layer changed.
enum class Property { Caption, Text, Enabled, Checked, Items, ListIndex, Selection, LooksDefault };

class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  virtual void Changed(Property property) = 0;
  // Gives the control the keyboard focus (the form layer has already made it the focused one).
  virtual void TakeFocus(FocusCause cause) = 0;
};

class WindowPeer {
 public:
  virtual ~WindowPeer() = default;
  // The peer of one control of the window, owned by the window peer.
  virtual ControlPeer* MakeControl(Control& control) = 0;
  virtual void Changed(Property property) = 0;  // Caption or Enabled of the window
  // No control of the window has the focus any more (the focused one was disabled).
  virtual void DropFocus() = 0;
  // The window closes; the backend's Run returns.
  virtual void Close() = 0;
};

// What the user did in a window, reported by its backend (or by a test standing in for a user).
class FormInput {
 public:
  // A key pressed while the window has the focus. True when the form layer acted on it (the
  // backend then drops it), false when it is the focused control's own key.
  virtual bool KeyDown(Key key) = 0;
  // A mouse click on a button, option button or check box (which the mouse focused first).
  virtual void Clicked(Control& control) = 0;
  // An item of a drop-down list chosen with the mouse or the list's own keys.
  virtual void ChoseItem(DropDown& list, int index) = 0;
  // The user changed a text box's text (typing, pasting, cutting), or only its selection.
  virtual void Edited(TextBox& box, const std::string& text, TextSelection selection) = 0;
  virtual void Selected(TextBox& box, TextSelection selection) = 0;
  // The toolkit gave a control the focus by the user's doing (a click, the window's return).
  // While another window is active, the window keeps its focused control, as a dialog does.
  virtual void FocusArrived(Control& control, FocusCause cause) = 0;
  // The user asked the window to close (its close button, the system menu, Alt+F4).
  virtual void CloseRequested() = 0;
  // Files or folders dragged over the window (host paths in the drag's order; "" for an item
  // that is no local file), with the pointer over `under` (none: no control): whether a drop
  // there would be taken, which the backend shows with its cursor. Asked as often as the
  // pointer moves; nothing changes (drops.h has the rule).
  virtual bool DropWouldBeTaken(Control* under, const std::vector<std::string>& paths) = 0;
  // The items dropped there: the box that takes them gets the path and the focus. False when
  // the drop is refused. A backend brings a window that took a drop to the front, so that the
  // keys go to the box.
  virtual bool Dropped(Control* under, const std::vector<std::string>& paths) = 0;

 protected:
  ~FormInput() = default;
};

// What a picker shows: the title, the folder it opens in, and for files the one filter entry.
struct PickerRequest {
  std::string title;
  std::string startFolder;
  std::string filterDescription;  // "ALS Files (*.als)"
  std::string pattern;            // "*.als"
  bool newStyle = false;          // folders: offer to make a new one
};

// The modal things a toolkit shows, and its event pump.
class ToolkitDialogs {
 public:
  virtual ~ToolkitDialogs() = default;
  virtual void ShowMessage(const Form* owner, const shared::Message& message) = 0;
  // An existing file's full path, or none on cancel.
  virtual std::optional<std::string> PickOpenFile(const Form* owner, const PickerRequest& request) = 0;
  // A file-system folder's path, or none on cancel.
  virtual std::optional<std::string> PickFolder(const Form* owner, const PickerRequest& request) = 0;
  virtual void ReportRuntimeError(const Form* owner, const std::string& title, const std::string& report) = 0;
  // Lets pending window events run (repaint, caption).
  virtual void DoEvents() = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // The toolkit's dialogs, which the tool's services show while the window runs.
  virtual ToolkitDialogs& Dialogs() = 0;
  // Makes the window's peer; the form layer then asks it for each control's.
  virtual std::unique_ptr<WindowPeer> MakeWindow(Form& form, FormInput& input) = 0;
  // Shows the window and runs until it closes; returns the tool's exit code.
  virtual int Run(WindowPeer& window) = 0;
};

}  // namespace shell
