/*
 * Checks that a window can be run from command-line arguments instead of by hand. ParseScript
 * turns the arguments into ordered steps, CheckStep judges a step against the form without
 * carrying it out, and ApplyStep carries it out through the control, so that the click handlers
 * run. A mistake gives false and a message in the error text. The form below has one control of
 * each kind a step can meet, and HelpText is checked against the same form.
 */
#include <gtest/gtest.h>

#include "shared/shell/headless.h"
#include "shared/shell/modControls.h"
#include "support/recording_dialogs.h"

namespace {

// A small form whose handlers count their runs, so a test can tell a handler that ran from a
// control that merely changed its state. The option buttons come as a pair, and optB starts
// cleared, so setting it is a real change.
class ScriptForm : public shell::Form {
 public:
  ScriptForm() : Form("Script", 200, 100) {
    box = AddTextBox("txtBox", "start", {0, 0, 50, 19}, 0, "A box");
    option = AddOption("optB", "B", {0, 20, 50, 17}, 1);
    optionA = AddOption("optA", "A", {0, 40, 50, 17}, 2);
    check = AddCheckBox("chkFlag", "Flag", {0, 60, 50, 17}, 3);
    list = AddDropDown("cmbMode", {60, 0, 80, 21}, 4, {"Start + End", "None"});
    button = AddButton("cmdRun", "Run", {60, 40, 50, 25}, 5);
    shell::OnClick(button, [this] { ++runs; });
    shell::OnClick(list, [this] { ++listClicks; });
    shell::OnClick(option, [this] { ++optionClicks; });
  }
  QLineEdit* box;
  QRadioButton *option, *optionA;
  QCheckBox* check;
  QComboBox* list;
  QPushButton* button;
  int runs = 0, listClicks = 0, optionClicks = 0;
};

TEST(Headless, ParsesSetAndPressInOrder) {
  QString error;
  // The value begins after the first equals sign, so "txtBox=C:\a=b" sets txtBox to "C:\a=b" and
  // later equals signs stay in the text.
  const auto script = shell::ParseScript({"--set", "txtBox=C:\\a=b", "--press", "cmdRun", "--set", "chkFlag=1"}, &error);
  ASSERT_TRUE(script);
  ASSERT_EQ(script->steps.size(), 3u);
  EXPECT_EQ(script->steps[0].control, "txtBox");
  EXPECT_EQ(script->steps[0].value, "C:\\a=b");
  EXPECT_EQ(script->steps[1].kind, shell::ScriptStep::Kind::Press);
  EXPECT_TRUE(script->Headless());

  // In turn: a missing argument, no equals sign, an unknown switch, an empty control name and an
  // empty button name. An empty value is not among the mistakes.
  for (const QStringList& bad : {QStringList{"--set"}, QStringList{"--set", "novalue"}, QStringList{"--bogus"},
                                 QStringList{"--set", "=x"}, QStringList{"--press", ""}}) {
    EXPECT_FALSE(shell::ParseScript(bad, &error)) << bad.join(' ').toStdString();
    EXPECT_FALSE(error.isEmpty());
  }
  EXPECT_TRUE(shell::ParseScript({"--help"}, &error)->help);
  // No arguments is a valid script without steps, which is not a headless run: the window is then
  // used by hand.
  EXPECT_FALSE(shell::ParseScript({}, &error)->Headless());
}

TEST(Headless, StepsDriveTheRealHandlers) {
  testing_support::RecordingDialogs::Install();
  ScriptForm form;
  QString error;
  // The value defaults to empty because a press carries none.
  auto apply = [&](shell::ScriptStep::Kind kind, const char* control, const char* value = "") {
    return shell::ApplyStep(form, {kind, control, value}, &error);
  };
  using Kind = shell::ScriptStep::Kind;
  EXPECT_TRUE(apply(Kind::Set, "txtBox", "C:\\Music"));
  EXPECT_EQ(form.box->text(), "C:\\Music");
  EXPECT_TRUE(apply(Kind::Set, "optB", "1"));
  EXPECT_TRUE(form.option->isChecked());
  EXPECT_EQ(form.optionClicks, 1);
  // A list is set by the text of an item, not by its index; "None" is the second item, index 1.
  // The click handler runs as it does for a user's choice.
  EXPECT_TRUE(apply(Kind::Set, "cmbMode", "None"));
  EXPECT_EQ(form.list->currentIndex(), 1);
  EXPECT_EQ(form.listClicks, 1);
  EXPECT_TRUE(apply(Kind::Set, "cmbMode", "start + end"));  // letter case forgiven
  EXPECT_EQ(form.list->currentIndex(), 0);
  EXPECT_TRUE(apply(Kind::Set, "chkFlag", "1"));
  EXPECT_TRUE(form.check->isChecked());
  EXPECT_TRUE(apply(Kind::Press, "cmdRun"));
  EXPECT_EQ(form.runs, 1);

  EXPECT_FALSE(apply(Kind::Set, "cmbMode", "Sideways"));
  // The message for an unknown item names the items that would have been accepted.
  EXPECT_TRUE(error.contains("\"None\"")) << error.toStdString();
  // A check box is set with 1 here; a word such as "yes" is refused. The steps after it fail for
  // other reasons: a text box cannot be pressed, and no control is called "nothing".
  EXPECT_FALSE(apply(Kind::Set, "chkFlag", "yes"));
  EXPECT_FALSE(apply(Kind::Press, "txtBox"));
  EXPECT_FALSE(apply(Kind::Set, "nothing", "1"));
  form.button->setEnabled(false);
  EXPECT_FALSE(apply(Kind::Press, "cmdRun"));
  // Still the one run from before, so the refused press did not reach the handler.
  EXPECT_EQ(form.runs, 1);
}

// Only what a user could do: no step on a disabled control, no option button cleared, no
// control without a name.
TEST(Headless, StepsAUserCouldNotTakeAreMistakes) {
  testing_support::RecordingDialogs::Install();
  ScriptForm form;
  QString error;
  using Kind = shell::ScriptStep::Kind;
  // A user clears an option button by choosing another in its group, so "0" is refused already by
  // the check, before the step is applied.
  const shell::ScriptStep clearOption{Kind::Set, "optB", "0"};
  EXPECT_FALSE(shell::CheckStep(form, clearOption, &error));
  EXPECT_TRUE(error.contains("takes 1")) << error.toStdString();
  EXPECT_FALSE(shell::ApplyStep(form, clearOption, &error));
  EXPECT_FALSE(shell::CheckStep(form, {Kind::Set, "", "x"}, &error));
  EXPECT_FALSE(shell::CheckStep(form, {Kind::Press, "", ""}, &error));

  // Whether a control is enabled is found when its step comes: the checks before the run pass.
  const std::vector<shell::ScriptStep> disabledSteps{{Kind::Set, "txtBox", "typed"}, {Kind::Set, "optA", "1"}, {Kind::Set, "chkFlag", "1"},
                                                      {Kind::Set, "cmbMode", "None"}, {Kind::Press, "cmdRun", ""}};
  // An earlier step's handler may enable or disable a later step's control, so a check made before
  // the run cannot decide this. The same step therefore passes CheckStep and fails ApplyStep.
  for (QWidget* control : form.ControlsInTabOrder()) control->setEnabled(false);
  for (const auto& step : disabledSteps) {
    EXPECT_TRUE(shell::CheckStep(form, step, &error)) << step.control.toStdString();
    EXPECT_FALSE(shell::ApplyStep(form, step, &error)) << step.control.toStdString();
    EXPECT_TRUE(error.contains("disabled")) << error.toStdString();
  }
  // A refused step must leave no trace: neither the control's state nor a handler's count has
  // changed.
  EXPECT_EQ(form.box->text(), "start");
  EXPECT_FALSE(form.optionA->isChecked());
  EXPECT_FALSE(form.check->isChecked());
  EXPECT_EQ(form.listClicks, 0);
  EXPECT_EQ(form.runs, 0);

  // A control disabled with its whole window.
  for (QWidget* control : form.ControlsInTabOrder()) control->setEnabled(true);
  // The box itself was enabled again above; it counts as disabled through its parent, as Qt
  // defines it.
  form.setEnabled(false);
  EXPECT_FALSE(shell::ApplyStep(form, {Kind::Set, "txtBox", "typed"}, &error));
  EXPECT_EQ(form.box->text(), "start");
}

TEST(Headless, HelpListsControlsWithKindsCaptionsAndStates) {
  ScriptForm form;
  form.check->setChecked(true);
  form.optionA->setEnabled(false);
  // The states in the help are read from the live form, so the check box set above shows 1 and the
  // disabled option button says so.
  const QString help = shell::HelpText(form, {"script", "Script", "tests the shell"});
  EXPECT_TRUE(help.contains("Usage: script [--set CONTROL=VALUE]... [--press BUTTON]..."));
  // Names are padded to the longest one, seven letters here, plus two spaces: "txtBox" gets three
  // spaces and "optB" five.
  EXPECT_TRUE(help.contains("txtBox   text box, text \"start\"  — A box"));
  EXPECT_TRUE(help.contains("chkFlag  check box \"Flag\", 1\n"));
  EXPECT_TRUE(help.contains("optB     option button \"B\", 0\n"));
  EXPECT_TRUE(help.contains("optA     option button \"A\", 0, disabled\n"));
  EXPECT_TRUE(help.contains("cmbMode  list of \"Start + End\", \"None\""));
  EXPECT_TRUE(help.contains("cmdRun   button \"Run\""));
  EXPECT_TRUE(help.contains(shell::HeadlessRunsHelp()));
  EXPECT_TRUE(help.contains("- 3: every step ran, and the tool showed a message that reports a failed check"));
}

}  // namespace
