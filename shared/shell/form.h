#pragma once
// A tool's main window frmMain as the form layer keeps it: a caption, a fixed client size, the
// controls of its table, the default button, the Load and Unload handlers; and the rules of a
// Windows dialog, kept here once for every backend:
//
// - Keys (KeyDown): Enter presses the focused button, else the default button (a window may
//   have none); Space presses the focused button, toggles the focused check box, chooses the
//   focused option button; Tab and Shift+Tab go through the controls in tab order, skipping what
//   cannot take the focus (labels, disabled controls), entering an option group at its one stop
//   (IsTabStop) and leaving it from whichever option has the focus; the arrow keys move through
//   an option group, passing over disabled options, choosing as they go; Escape does nothing.
//   A disabled window takes no key or click, nor a close outside a job; nor does a disabled
//   control take a click.
// - Handlers: every handler runs inside Guard (a failure is the run-time error report, and the
//   tool ends). A control that loses the focus because a handler disables it (itself or the
//   whole window) leaves the window without focus until the handler ends; then it gets the
//   focus back, a text box with its selection as it was, or the next control that can take it.
// - select-on-focus by how the focus came (TextBox::SelectOnFocus).
// - The window opens with the focus on the first control, in tab order, that can take it.
// - Files and folders dropped on the window (or given to the program) go to the path box that
//   takes them (drops.h).
// - Jobs: a handler that runs while no other does (the one a press, click or key starts) is a
//   job until it returns. While it runs the window acts on no input: keys, clicks, choices,
//   typing and focus moves reported meanwhile are dropped (what the toolkit already changed for
//   them is shown as the form layer has it again), so nothing given during a job acts after
//   it; a job's own message boxes and pickers take input as always. (A text box's selection
//   is still taken: a toolkit may report the one made before the job only as the job's handler
//   takes the focus away.) A close asked during a job
//   is held and carried out when the job has ended (Unload, then Close): the window never cuts
//   a job short. With a toolkit, a job that goes on for the pulse interval makes the window
//   busy (the wait cursor, input dropped before any control sees it), and from then on the host
//   layer's pulse (platform/pulse.h) lets it paint and answer the system and shows the job's
//   progress on the taskbar, every pulse interval, until the job ends; the error state shows
//   while the run-time error report of a failed job does.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls.h"

namespace platform {
class PulseScope;
}

namespace shell {

// The least time between two pulses of a job, and how long a job runs before its window shows
// it busy.
inline constexpr std::chrono::milliseconds kJobPulseInterval{50};
// Tests make every pulse count (0).
void SetJobPulseInterval(std::chrono::milliseconds interval);

class Form : private FormInput {
 public:
  Form(std::string caption, int clientWidth, int clientHeight);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  virtual ~Form();

  // The Load handler: runs once, before the window shows or a headless run starts.
  virtual void Load() {}
  // The Unload handler: runs when the window closes.
  virtual void Unload() {}

  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  int ClientWidth() const { return width_; }
  int ClientHeight() const { return height_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // Every control, in the order the window's table gives them.
  const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }
  // The controls that take part in the tab order, in that order.
  std::vector<Control*> ControlsInTabOrder() const;
  Control* ControlNamed(std::string_view name) const;
  // Tab and Shift+Tab stop on the control: it can take the focus, and an option button only as
  // its group's one stop. While the focus is in the group, that is the focused option (so Tab
  // leaves the group from any option of it); else the chosen option when it can take the focus,
  // else the group's first in tab order that can. Every backend's tab order is this one.
  bool IsTabStop(const Control& control) const;
  Control* Focused() const { return focused_; }
  Button* DefaultButton() const { return default_; }

  // What a user does, as a backend reports it (and tests do).
  FormInput& Input() { return *this; }

  // A handler is running as the window's job (see above).
  bool JobRunning() const { return jobRunning_; }
  // What the window's JobUi passes on from its job: how far it has come (shared::JobProgress),
  // and a round of pending events (hushcut's after each track), which shows the window busy.
  void ShowJobProgress(std::int64_t done, std::int64_t total);
  void ShowJobByteProgress(std::int64_t done, std::int64_t total);
  void ProcessPendingEvents();

  // Gives the window its toolkit: peers for the window and every control, showing their state
  // as it is now. The focus goes to the first control that can take it.
  void Attach(std::unique_ptr<WindowPeer> window);
  WindowPeer* Peer() const { return window_.get(); }
  // Takes the peers away again (before the toolkit goes).
  void Detach();

 protected:
  Label* AddLabel(std::string name, std::string caption, Rect rect);
  TextBox* AddTextBox(std::string name, std::string text, Rect rect, int tab, std::string toolTip = {});
  // A text box that names a file or folder of a kind: the box a drop of that kind goes to.
  TextBox* AddPathBox(std::string name, std::string text, Rect rect, int tab, PathBox kind, std::string toolTip = {});
  Button* AddButton(std::string name, std::string caption, Rect rect, int tab, std::string toolTip = {});
  // Option buttons added with the same group number form one group: choosing one clears the
  // others.
  OptionButton* AddOption(std::string name, std::string caption, Rect rect, int tab, int group = 0, std::string toolTip = {});
  CheckBox* AddCheckBox(std::string name, std::string caption, Rect rect, int tab, std::string toolTip = {});
  // A drop-down list without typing or sorting, no item chosen.
  DropDown* AddDropDown(std::string name, Rect rect, int tab, const std::vector<std::string>& items = {});
  // The button Enter presses while the focus is on a control that is no button.
  void SetDefaultButton(Button* button);

 private:
  friend class Control;
  friend class Button;
  friend class CheckBox;
  friend class OptionButton;
  friend class DropDown;
  friend class TextBox;

  // FormInput
  bool KeyDown(Key key) override;
  void Clicked(Control& control) override;
  void ChoseItem(DropDown& list, int index) override;
  void Edited(TextBox& box, const std::string& text, TextSelection selection) override;
  void Selected(TextBox& box, TextSelection selection) override;
  void FocusArrived(Control& control, FocusCause cause) override;
  void CloseRequested() override;
  bool DropWouldBeTaken(Control* under, const std::vector<std::string>& paths) override;
  bool Dropped(Control* under, const std::vector<std::string>& paths) override;

  // The box a drop at `under` goes to and the text it puts there; none when it is refused.
  struct DropInto {
    TextBox* box;
    std::string text;
  };
  std::optional<DropInto> DropTarget(Control* under, const std::vector<std::string>& paths) const;

  template <typename C, typename... Args>
  C* Add(Args&&... args);
  // Runs a handler of `source` inside Guard, giving the focus back afterwards when the handler
  // took it away by disabling.
  void RunHandler(const Handler& handler);
  // Makes `control` the focused one (none: nullptr) and tells the toolkit.
  void MoveFocus(Control* control, FocusCause cause);
  // The focused control (or the whole window) was disabled.
  void LoseFocusByDisabling();
  // The control Tab (forward) or Shift+Tab reaches from the focused one; none when nothing can
  // take the focus.
  Control* NextInTabOrder(bool forward) const;
  // The one tab stop of an option group (see IsTabStop); none when no option of it can take the
  // focus.
  const OptionButton* StopOfGroup(int group) const;
  // Arrow keys within the focused option's group.
  Control* NextInGroup(const OptionButton& from, bool forward) const;
  void ChooseOption(OptionButton& option);
  // What Space on the focused control and a click on it do alike: a button is pressed, a check
  // box toggled, an option chosen. False for a control that none of these acts on.
  bool Activate(Control& control);
  void ShowLooksDefault();
  // The job's start and end around its handler, and what its pulse does.
  void BeginJob();
  void EndJob();
  void Pulse();
  void ShowBusy();
  void ShowCurrentProgress();
  shared::Progress CurrentProgress() const;
  // Before the run-time error report of a failed job: the wait cursor goes, the error shows.
  void ShowJobFailed();
  // Input dropped during a job: the focus the toolkit moved goes back where the form layer has it.
  void GiveFocusBack();
  void CloseNow();

  std::string name_ = "frmMain";
  std::string caption_;
  int width_, height_;
  bool enabled_ = true;
  std::vector<std::unique_ptr<Control>> controls_;
  Button* default_ = nullptr;
  Control* focused_ = nullptr;
  Button* looksDefault_ = nullptr;  // what the window last showed as the default
  // The control that lost the focus because a handler disabled it, while handlers run.
  Control* lostByDisabling_ = nullptr;
  int handlersRunning_ = 0;
  std::unique_ptr<WindowPeer> window_;

  // The job that runs, if one does.
  struct JobMeasure {
    bool known = false;  // the job said how far it has come
    bool inBytes = false;
    std::int64_t done = 0, total = 0;
    std::int64_t writtenAtReport = 0;  // the host layer's byte count when the job said so
  };
  bool jobRunning_ = false;
  bool closeHeld_ = false;
  bool busyShown_ = false;
  JobMeasure measure_;
  shared::Progress shownProgress_;
  std::unique_ptr<platform::PulseScope> pulse_;
};

inline bool Control::HasFocus() const { return form_.Focused() == this; }

inline bool Control::CanTakeFocus() const { return tab_ >= 0 && enabled_ && form_.Enabled(); }

inline bool Button::LooksDefault() const {
  const Control* focused = Owner().Focused();
  if (focused && focused->Kind() == ControlKind::Button) return focused == this;
  return Owner().DefaultButton() == this;
}

}  // namespace shell
