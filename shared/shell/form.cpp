/*
 * Keeps a window's state apart from the toolkit: what the user does arrives through the FormInput
 * overrides, changes the state here, and the outcome is passed on to the window and control peers.
 * A form works without a window too, so calls to the toolkit depend on Attach having been called.
 * RunHandler is the centre of it: the outermost handler opens a job, and while jobRunning_ is set
 * the input methods drop or hold what they are given. Focus changes go through MoveFocus, which
 * keeps focused_, the toolkit's focus and the default button's look in step.
 */
#include "form.h"

#include <algorithm>
#include <utility>

#include "guard.h"
#include "platform/pulse.h"
#include "services.h"

namespace shell {

namespace {

// Shared by all forms and read when a job begins, so a change reaches the next job, not one
// already running.
std::chrono::milliseconds pulseInterval = kJobPulseInterval;

// select-on-focus selects for a focus the user or a handler moved on purpose, not for one that
// comes back (with the window, after the box's own context menu, after a handler).
bool SelectsAllFor(FocusCause cause) {
  switch (cause) {
    case FocusCause::Tab:
    case FocusCause::BackTab:
    case FocusCause::Click:
    case FocusCause::Arrow:
    case FocusCause::Code:
      return true;
    case FocusCause::WindowActivated:
    case FocusCause::ContextMenu:
    case FocusCause::Restored:
      break;
  }
  return false;
}

}  // namespace

void SetJobPulseInterval(std::chrono::milliseconds interval) { pulseInterval = interval; }

Form::Form(std::string caption, int clientWidth, int clientHeight) : caption_(std::move(caption)), width_(clientWidth), height_(clientHeight) {}

// Detaching first clears the controls' peer pointers before the window goes.
Form::~Form() { Detach(); }

template <typename C, typename... Args>
C* Form::Add(Args&&... args) {
  auto control = std::make_unique<C>(*this, std::forward<Args>(args)...);
  C* added = control.get();
  // The vector holds pointers, so its growth moves no control and the address returned here stays
  // good.
  controls_.push_back(std::move(control));
  return added;
}

Label* Form::AddLabel(std::string name, std::string caption, Rect rect) { return Add<Label>(std::move(name), std::move(caption), rect); }

TextBox* Form::AddTextBox(std::string name, std::string text, Rect rect, int tab, std::string toolTip) {
  return Add<TextBox>(std::move(name), std::move(text), rect, tab, std::move(toolTip));
}

TextBox* Form::AddPathBox(std::string name, std::string text, Rect rect, int tab, PathBox kind, std::string toolTip) {
  return Add<TextBox>(std::move(name), std::move(text), rect, tab, std::move(toolTip), kind);
}

Button* Form::AddButton(std::string name, std::string caption, Rect rect, int tab, std::string toolTip) {
  return Add<Button>(std::move(name), std::move(caption), rect, tab, std::move(toolTip));
}

OptionButton* Form::AddOption(std::string name, std::string caption, Rect rect, int tab, int group, std::string toolTip) {
  return Add<OptionButton>(std::move(name), std::move(caption), rect, tab, group, std::move(toolTip));
}

CheckBox* Form::AddCheckBox(std::string name, std::string caption, Rect rect, int tab, std::string toolTip) {
  return Add<CheckBox>(std::move(name), std::move(caption), rect, tab, std::move(toolTip));
}

DropDown* Form::AddDropDown(std::string name, Rect rect, int tab, const std::vector<std::string>& items) {
  DropDown* list = Add<DropDown>(std::move(name), rect, tab);
  for (const std::string& item : items) list->AddItem(item);
  return list;
}

void Form::SetDefaultButton(Button* button) {
  default_ = button;
  ShowLooksDefault();
}

void Form::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  if (window_) window_->Changed(Property::Caption);
}

void Form::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // The focus is dropped while the window still counts as enabled. Enabling the window again gives
  // no focus back by itself; RunHandler does that, and only for a focus lost while a handler ran.
  if (!enabled && focused_) LoseFocusByDisabling();
  enabled_ = enabled;
  if (window_) window_->Changed(Property::Enabled);
}

std::vector<Control*> Form::ControlsInTabOrder() const {
  std::vector<Control*> order;
  for (const auto& control : controls_) {
    if (control->TabIndex() >= 0) order.push_back(control.get());
  }
  // The sort is stable, so controls with the same tab index keep the order in which they were
  // added.
  std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) { return a->TabIndex() < b->TabIndex(); });
  return order;
}

Control* Form::ControlNamed(std::string_view name) const {
  for (const auto& control : controls_) {
    // An empty name finds nothing, even when some controls have no name.
    if (!name.empty() && control->Name() == name) return control.get();
  }
  return nullptr;
}

void Form::Attach(std::unique_ptr<WindowPeer> window) {
  window_ = std::move(window);
  for (const auto& control : controls_) control->peer_ = window_->MakeControl(*control);
  // Forgetting what was last shown makes the next call tell the new peers; otherwise an unchanged
  // default button would count as already shown.
  looksDefault_ = nullptr;
  ShowLooksDefault();
  if (Control* first = NextInTabOrder(true)) MoveFocus(first, FocusCause::Tab);
}

void Form::Detach() {
  for (const auto& control : controls_) control->peer_ = nullptr;
  window_.reset();
}

// --- Focus ---

void Form::MoveFocus(Control* control, FocusCause cause) {
  if (control && !control->CanTakeFocus()) return;
  // Set before the toolkit is told, so that a report of this same focus change finds the control
  // focused already and FocusArrived ignores it.
  focused_ = control;
  // This way out leaves lostByDisabling_ alone, because LoseFocusByDisabling sets it just before
  // coming here.
  if (!control) {
    if (window_) window_->DropFocus();
    ShowLooksDefault();
    return;
  }
  lostByDisabling_ = nullptr;  // the focus is somewhere again: nothing to give back
  if (control->peer_) control->peer_->TakeFocus(cause);
  ShowLooksDefault();
  if (control->Kind() == ControlKind::TextBox) {
    auto& box = static_cast<TextBox&>(*control);
    if (box.SelectsOnFocus() && SelectsAllFor(cause)) {
      box.SelectAll();
    } else {
      box.Show(Property::Selection);  // the toolkit shows the box's own selection again
    }
  }
}

void Form::LoseFocusByDisabling() {
  // Outside a handler nothing is remembered, as no end of a handler would follow to give the focus
  // back.
  if (handlersRunning_ > 0) lostByDisabling_ = focused_;
  MoveFocus(nullptr, FocusCause::Code);
}

const OptionButton* Form::StopOfGroup(int group) const {
  const auto inGroup = [group](const Control* control) {
    return control && control->Kind() == ControlKind::OptionButton && static_cast<const OptionButton*>(control)->Group() == group;
  };
  // While the focus is in the group, wherever in it, Tab and Shift+Tab leave the group from there.
  if (inGroup(focused_)) return static_cast<const OptionButton*>(focused_);
  const OptionButton* first = nullptr;
  for (Control* control : ControlsInTabOrder()) {
    if (!inGroup(control) || !control->CanTakeFocus()) continue;
    const auto& member = static_cast<const OptionButton&>(*control);
    // A chosen option wins even when it comes later than the first one able to take the focus.
    // With A chosen but disabled and B and C enabled, the stop is B.
    if (member.Checked()) return &member;
    if (!first) first = &member;
  }
  return first;
}

bool Form::IsTabStop(const Control& control) const {
  if (!control.CanTakeFocus()) return false;
  if (control.Kind() != ControlKind::OptionButton) return true;
  return StopOfGroup(static_cast<const OptionButton&>(control).Group()) == &control;
}

Control* Form::NextInTabOrder(bool forward) const {
  const std::vector<Control*> order = ControlsInTabOrder();
  const auto size = static_cast<std::ptrdiff_t>(order.size());
  if (size == 0) return nullptr;
  const auto at = std::find(order.begin(), order.end(), focused_);
  // With no focus in the order the search starts just outside it, so the first step lands on index
  // 0 going forward or on the last index going back. A disabled control is still in the order and
  // can serve as the starting point.
  std::ptrdiff_t index = at == order.end() ? (forward ? -1 : size) : at - order.begin();
  for (std::ptrdiff_t step = 0; step < size; ++step) {
    // The remainder of a negative number is negative in C++, hence the second addition. Going back
    // from index 0 of 3: -1 % 3 is -1, plus 3 is 2, and 2 % 3 is 2, the last control.
    index = ((forward ? index + 1 : index - 1) % size + size) % size;
    Control* candidate = order[static_cast<std::size_t>(index)];
    if (candidate != focused_ && IsTabStop(*candidate)) return candidate;
  }
  // Reached when no other control is a stop: the focus stays where it is if it may.
  return focused_ && focused_->CanTakeFocus() ? focused_ : nullptr;
}

Control* Form::NextInGroup(const OptionButton& from, bool forward) const {
  std::vector<Control*> group;
  for (Control* control : ControlsInTabOrder()) {
    // The starting option is kept even if it can no longer take the focus, so the search below
    // finds it and the group is never empty for the remainder. An option with no usable neighbour
    // gets itself back.
    if (control->Kind() == ControlKind::OptionButton && static_cast<OptionButton*>(control)->Group() == from.Group() &&
        (control == &from || control->CanTakeFocus())) {
      group.push_back(control);
    }
  }
  const auto size = static_cast<std::ptrdiff_t>(group.size());
  const std::ptrdiff_t at = std::find(group.begin(), group.end(), &from) - group.begin();
  return group[static_cast<std::size_t>(((forward ? at + 1 : at - 1) % size + size) % size)];
}

void Form::ShowLooksDefault() {
  Button* looks = nullptr;
  for (const auto& control : controls_) {
    if (control->Kind() == ControlKind::Button && static_cast<Button&>(*control).LooksDefault()) looks = static_cast<Button*>(control.get());
  }
  if (looks == looksDefault_) return;
  // At most one button looks default, so only the one that loses the look and the one that gains
  // it are told.
  Button* was = std::exchange(looksDefault_, looks);
  if (was) was->Show(Property::LooksDefault);
  if (looks) looks->Show(Property::LooksDefault);
}

// --- Handlers ---

void Form::RunHandler(const Handler& handler) {
  // A handler run from within another finds the job already running, so only the outermost one
  // begins and ends it.
  const bool job = !jobRunning_;
  if (job) BeginJob();
  ++handlersRunning_;
  Guard(this, handler, [this] { ShowJobFailed(); });
  // If the handler moved the focus somewhere itself, MoveFocus has cleared lostByDisabling_ and
  // that choice stands.
  if (--handlersRunning_ == 0 && !focused_ && lostByDisabling_) {
    // The handler disabled the focused control (or the window) and left the focus nowhere: it
    // goes back where it was, or on to the next control when that one stays disabled.
    Control* lost = std::exchange(lostByDisabling_, nullptr);
    if (lost->CanTakeFocus()) {
      MoveFocus(lost, FocusCause::Restored);
    } else if (enabled_) {
      focused_ = lost;  // Tab's starting point, without telling anyone
      Control* next = NextInTabOrder(true);
      focused_ = nullptr;
      if (next) MoveFocus(next, FocusCause::Tab);
    }
  }
  // Comes after the focus is given back, since a held close may be carried out in here.
  if (job) EndJob();
}

// --- Jobs ---

void Form::BeginJob() {
  jobRunning_ = true;
  measure_ = {};
  // Without a window there is no pulse, which is why Pulse can use window_ unchecked.
  if (window_) pulse_ = std::make_unique<platform::PulseScope>([this] { Pulse(); }, pulseInterval);
}

void Form::EndJob() {
  // The pulse stops first, so that none can show the window busy again after the lines below.
  pulse_.reset();
  if (busyShown_) {
    busyShown_ = false;
    window_->ShowBusy(false);  // input queued meanwhile goes too, still as the job's
  }
  if (window_ && shownProgress_.state != shared::Progress::State::None) {
    shownProgress_ = {};
    window_->ShowProgress(shownProgress_);
  }
  jobRunning_ = false;
  // jobRunning_ must be false by now, or CloseRequested would only hold the close again.
  if (std::exchange(closeHeld_, false)) CloseRequested();
}

void Form::Pulse() {
  // Busy is shown before pumping, so that input waiting in the queue is dropped and not delivered
  // to a control.
  ShowBusy();
  ShowCurrentProgress();
  window_->Pump();
}

void Form::ProcessPendingEvents() {
  if (jobRunning_ && window_) {
    ShowBusy();
    ShowCurrentProgress();
  }
  CurrentServices().DoEvents();
}

void Form::ShowBusy() {
  if (busyShown_) return;
  busyShown_ = true;
  window_->ShowBusy(true);
}

void Form::ShowJobProgress(std::int64_t done, std::int64_t total) { measure_ = {true, false, done, total, 0}; }

// Keeps the host layer's byte count along with the report, so that CurrentProgress can add what
// has been written since and the bar moves between reports.
void Form::ShowJobByteProgress(std::int64_t done, std::int64_t total) { measure_ = {true, true, done, total, platform::BytesWritten()}; }

shared::Progress Form::CurrentProgress() const {
  // A total of zero or less counts as unknown, which also keeps the upper bound of the clamp below
  // from falling under its lower one.
  if (!measure_.known || measure_.total <= 0) return {shared::Progress::State::Indeterminate};
  std::int64_t done = measure_.done;
  // With 100 of 400 reported at a byte count of 1000, a count of 1060 gives 160; a count of 1500
  // gives 600, which is clamped to 400.
  if (measure_.inBytes) done += platform::BytesWritten() - measure_.writtenAtReport;
  return {shared::Progress::State::Normal, std::clamp<std::int64_t>(done, 0, measure_.total), measure_.total};
}

void Form::ShowCurrentProgress() {
  const shared::Progress now = CurrentProgress();
  if (now == shownProgress_) return;
  shownProgress_ = now;
  window_->ShowProgress(now);
}

void Form::ShowJobFailed() {
  if (!jobRunning_ || !window_) return;
  if (busyShown_) {
    busyShown_ = false;
    window_->ShowBusy(false);
  }
  // Keeps how far the job had come and changes only the state. EndJob clears it from the window
  // later.
  shared::Progress failed = CurrentProgress();
  failed.state = shared::Progress::State::Error;
  shownProgress_ = failed;
  window_->ShowProgress(failed);
}

void Form::GiveFocusBack() {
  if (focused_ && focused_->peer_) {
    // focused_ itself does not change; only the toolkit is brought back in line with it.
    focused_->peer_->TakeFocus(FocusCause::Restored);
  } else if (!focused_ && window_) {
    window_->DropFocus();
  }
}

void Form::ChooseOption(OptionButton& option) {
  // The others are cleared before the click handler runs, so the handler sees one chosen option in
  // the group.
  for (const auto& control : controls_) {
    if (control->Kind() == ControlKind::OptionButton && control.get() != &option &&
        static_cast<OptionButton&>(*control).Group() == option.Group()) {
      static_cast<OptionButton&>(*control).Mark(false);
    }
  }
  option.Mark(true);
  option.RunClick();
}

// --- What the user does ---

bool Form::Activate(Control& control) {
  switch (control.Kind()) {
    case ControlKind::Button: static_cast<Button&>(control).Press(); return true;
    case ControlKind::CheckBox: static_cast<CheckBox&>(control).Toggle(); return true;
    case ControlKind::OptionButton: ChooseOption(static_cast<OptionButton&>(control)); return true;
    default: return false;
  }
}

bool Form::KeyDown(Key key) {
  if (jobRunning_ || !enabled_) return true;  // taken, to act on nothing: a job runs, or a disabled window
  switch (key) {
    case Key::Enter: {
      // A focused button takes Enter for itself; from a check box, an option or a text box it goes
      // to the default button. The key is taken even when there is neither.
      Button* target = focused_ && focused_->Kind() == ControlKind::Button ? static_cast<Button*>(focused_) : default_;
      if (target) target->Press();
      return true;
    }
    case Key::Space:
      // Not taken in a text box (a character) nor in a list (its own key).
      return !focused_ || Activate(*focused_);
    case Key::Tab:
    case Key::BackTab:
      if (Control* next = NextInTabOrder(key == Key::Tab)) MoveFocus(next, key == Key::Tab ? FocusCause::Tab : FocusCause::BackTab);
      return true;
    case Key::Up:
    case Key::Down:
    case Key::Left:
    case Key::Right:
      if (!focused_) return true;
      if (focused_->Kind() == ControlKind::OptionButton) {
        auto* option = static_cast<OptionButton*>(NextInGroup(*static_cast<OptionButton*>(focused_), key == Key::Down || key == Key::Right));
        // An option alone in its group is not chosen again, so its click handler does not run.
        if (option != focused_) {
          // The focus moves first, so the click handler already finds it on the new option.
          MoveFocus(option, FocusCause::Arrow);
          ChooseOption(*option);
        }
        return true;
      }
      // A button or check box is a group of its own: the arrows leave the focus where it is.
      return focused_->Kind() == ControlKind::Button || focused_->Kind() == ControlKind::CheckBox;
    case Key::Escape:
      return true;  // the main window stays
  }
  return false;
}

void Form::Clicked(Control& control) {
  if (jobRunning_) {
    // What a toolkit marks on its own (an option) shows the form layer's mark again.
    if (control.Kind() == ControlKind::CheckBox || control.Kind() == ControlKind::OptionButton) control.Show(Property::Checked);
    return;
  }
  if (enabled_ && control.Enabled()) Activate(control);
}

void Form::ChoseItem(DropDown& list, int index) {
  if (jobRunning_) {
    // The toolkit may already show the new choice, so the list is told to show the kept one again.
    list.Show(Property::ListIndex);
    return;
  }
  if (enabled_ && list.Enabled()) list.Choose(index);
}

void Form::Edited(TextBox& box, const std::string& text, TextSelection selection) {
  if (jobRunning_) {
    box.Show(Property::Text);
    box.Show(Property::Selection);
    return;
  }
  // Stored directly without telling the peer, as the text and selection come from what the toolkit
  // already shows.
  box.caption_ = text;
  box.selection_ = selection;
}

// Taken during a job too: a toolkit may tell a selection the user made before the job only once
// the box loses the focus (when the job's handler disables it), and none made during the job
// reaches the box.
void Form::Selected(TextBox& box, TextSelection selection) { box.selection_ = selection; }

void Form::FocusArrived(Control& control, FocusCause cause) {
  if (&control == focused_) return;
  if (jobRunning_) {
    GiveFocusBack();
    return;
  }
  // Also tells the toolkit, although the report came from there, so that select-on-focus applies
  // according to the cause. A control that cannot take the focus changes nothing.
  MoveFocus(&control, cause);
}

void Form::CloseRequested() {
  if (jobRunning_) {
    closeHeld_ = true;  // carried out once the job has ended: the window never cuts it short
    return;
  }
  if (!enabled_) return;
  CloseNow();
}

void Form::CloseNow() {
  // Goes to Guard directly and not through RunHandler, so Unload is no job: no pulse runs and
  // input is not held back. The window closes after it, so Unload still has its peers.
  Guard(this, [this] { Unload(); });
  if (window_) window_->Close();
}

}  // namespace shell
