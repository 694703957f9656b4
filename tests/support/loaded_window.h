#pragma once
// A tool's window as Main opens it, on the form layer alone: the display name set, the Load
// handler run, the window attached to a recording backend (so the focus is on its first
// control), and recording services in place of real dialogs. A test then acts as a user does,
// through what a backend would report: keys, clicks, typing.

#include <gtest/gtest.h>

#include "shared/shell/guard.h"
#include "support/recording_dialogs.h"
#include "support/recording_window.h"

namespace testing_support {

// What a user does in a window, as its backend reports it.
class User {
 public:
  explicit User(shell::Form& form) : form_(form) {}

  // A key, on the control that has the focus; true when the window acted on it.
  bool Press(shell::Key key) { return form_.Input().KeyDown(key); }
  // A click on a control: the focus goes to it (where it takes the focus), then it is
  // pressed, toggled or chosen.
  void Click(shell::Control* control) {
    if (control->CanTakeFocus()) form_.Input().FocusArrived(*control, shell::FocusCause::Click);
    form_.Input().Clicked(*control);
  }
  // The focus moved to the control with Tab presses, as a user reaches it.
  void TabTo(shell::Control* control) {
    for (int presses = 0; presses < 20 && !control->HasFocus(); ++presses) Press(shell::Key::Tab);
    ASSERT_TRUE(control->HasFocus()) << control->Name();
  }
  // Focuses the control as a click does and presses the key there.
  bool PressIn(shell::Control* control, shell::Key key) {
    if (!control->HasFocus()) form_.Input().FocusArrived(*control, shell::FocusCause::Click);
    return Press(key);
  }
  // Text typed over the whole text of the box, the caret behind it.
  void Type(shell::TextBox* box, const std::string& text) {
    if (!box->HasFocus()) form_.Input().FocusArrived(*box, shell::FocusCause::Click);
    box->SetText(text);
    form_.Input().Edited(*box, box->Text(), box->Selection());
  }
  // An item chosen in the opened list.
  void ChooseItem(shell::DropDown* list, int index) {
    if (!list->HasFocus()) form_.Input().FocusArrived(*list, shell::FocusCause::Click);
    form_.Input().ChoseItem(*list, index);
  }

 private:
  shell::Form& form_;
};

template <typename FormType>
class LoadedWindow : public ::testing::Test {
 protected:
  explicit LoadedWindow(const char* displayName) { shell::SetDisplayName(displayName); }

  void SetUp() override {
    shell::Guard(&form, [this] { form.Load(); });
    auto recording = std::make_unique<RecordingWindow>();
    window = recording.get();
    form.Attach(std::move(recording));
  }

  RecordingDialogs& dialogs = RecordingDialogs::Install();
  FormType form;
  RecordingWindow* window = nullptr;
  User user{form};
};

}  // namespace testing_support
