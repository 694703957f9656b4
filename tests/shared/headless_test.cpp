/*
 * Turns command-line arguments into steps with ParseScript, then runs steps on a form built in
 * memory and looks at the controls' states, the handlers' click counters and the error text.
 * ParseScript is given no form, so it can refuse only malformed arguments; whether a name, a value
 * or a control's state allows a step is judged by CheckStep and ApplyStep, which take the form.
 * CheckStep passes a step on a disabled control that ApplyStep then refuses. Each test builds its
 * own ScriptForm, so counters start at 0.
 */
#include <gtest/gtest.h>

#include "shared/shell/headless.h"
#include "shared/shell/modControls.h"
#include "support/recording_dialogs.h"

namespace {

class ScriptForm : public shell::Form {
 public:
  // One control of each kind the steps can address, with tab indexes 0 to 5. optB comes before
  // optA in the tab order, and the list's items give "Start + End" index 0 and "None" index 1,
  // which the tests below rely on.
  ScriptForm() : Form("Script", 200, 100) {
    box = AddTextBox("txtBox", "start", {0, 0, 50, 19}, 0, "A box");
    option = AddOption("optB", "B", {0, 20, 50, 17}, 1);
    optionA = AddOption("optA", "A", {0, 40, 50, 17}, 2);
    check = AddCheckBox("chkFlag", "Flag", {0, 60, 50, 17}, 3);
    list = AddDropDown("cmbMode", {60, 0, 80, 21}, 4, {"Start + End", "None"});
    button = AddButton("cmdRun", "Run", {60, 40, 50, 25}, 5);
    // The handlers only count, so a test can tell a step that clicked from one that merely changed
    // a state. They capture this, so the form must stay where it is while they can run.
    button->OnClick([this] { ++runs; });
    list->OnClick([this] { ++listClicks; });
    option->OnClick([this] { ++optionClicks; });
    check->OnClick([this] { ++checkClicks; });
  }
  shell::TextBox* box;
  shell::OptionButton *option, *optionA;
  shell::CheckBox* check;
  shell::DropDown* list;
  shell::Button* button;
  int runs = 0, listClicks = 0, optionClicks = 0, checkClicks = 0;
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(Headless, ParsesSetAndPressInOrder) {
  std::string error;
  // The value holds a second equals sign on purpose: the split is at the first one, giving the
  // control "txtBox" and the value "C:\a=b". A press stands between two sets to show that steps
  // keep the order of the arguments.
  const auto script = shell::ParseScript({"--set", "txtBox=C:\\a=b", "--press", "cmdRun", "--set", "chkFlag=1"}, &error);
  ASSERT_TRUE(script);
  ASSERT_EQ(script->steps.size(), 3u);
  EXPECT_EQ(script->steps[0].control, "txtBox");
  EXPECT_EQ(script->steps[0].value, "C:\\a=b");
  EXPECT_EQ(script->steps[1].kind, shell::ScriptStep::Kind::Press);
  EXPECT_TRUE(script->Headless());

  using Args = std::vector<std::string>;
  // In turn: an option without its argument, an argument without an equals sign, an unknown
  // option, an empty control name before the equals sign, and an empty button name.
  for (const Args& bad : {Args{"--set"}, Args{"--set", "novalue"}, Args{"--bogus"}, Args{"--set", "=x"}, Args{"--press", ""}}) {
    EXPECT_FALSE(shell::ParseScript(bad, &error)) << bad[0];
    EXPECT_FALSE(error.empty());
  }
  EXPECT_TRUE(shell::ParseScript({"--help"}, &error)->help);
  // No arguments at all parse without error, but give a script that asks for no headless run.
  EXPECT_FALSE(shell::ParseScript({}, &error)->Headless());
}

// A path alone (or several, as a file manager hands over several files) opens the window: no
// headless run. Beside an option it is a mistake, said as the options' mistakes are.
TEST(Headless, APathAloneOpensTheWindowAndBesideOptionsIsAMistake) {
  using Args = std::vector<std::string>;
  const struct {
    Args args;
    Args paths;  // empty: a mistake
  } cases[] = {
      {{"list.als"}, {"list.als"}},
      {{"C:\\My Discs\\Liste ä ボイス.als"}, {"C:\\My Discs\\Liste ä ボイス.als"}},
      {{"/home/me/a.als", "/home/me/b.als"}, {"/home/me/a.als", "/home/me/b.als"}},
      {{"list.als", "--press", "cmdRun"}, {}},
      {{"--set", "txtBox=x", "list.als"}, {}},
      {{"--help", "list.als"}, {}},
      {{"-list.als"}, {}},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto script = shell::ParseScript(c.args, &error);
    if (c.paths.empty()) {
      EXPECT_FALSE(script) << c.args[0];
      // Only "-list.als" starts with a dash, so it is reported as an unknown option. In the other
      // bad rows the message must name the stray path, even where an option such as "--press"
      // comes first.
      EXPECT_TRUE(Contains(error, c.args[0] == "-list.als" ? "unknown option '-list.als'" : "'list.als' is no option")) << error;
      continue;
    }
    // Stops the test here when parsing failed, since the next lines dereference the result.
    ASSERT_TRUE(script) << error;
    EXPECT_FALSE(script->Headless());
    EXPECT_EQ(script->paths, c.paths);
  }
  // A value that looks like a path stays the value of its option.
  std::string error;
  EXPECT_TRUE(shell::ParseScript({"--set", "txtBox=list.als"}, &error)->paths.empty());
}

TEST(Headless, StepsDriveTheRealHandlers) {
  testing_support::RecordingDialogs::Install();
  ScriptForm form;
  std::string error;
  // Builds one step and applies it to the form; a press leaves the value empty. The error text is
  // shared by the calls, so a message has to be looked at right after the step that failed.
  auto apply = [&](shell::ScriptStep::Kind kind, const char* control, const char* value = "") {
    return shell::ApplyStep(form, {kind, control, value}, &error);
  };
  using Kind = shell::ScriptStep::Kind;
  EXPECT_TRUE(apply(Kind::Set, "txtBox", "C:\\Music"));
  EXPECT_EQ(form.box->Text(), "C:\\Music");
  EXPECT_TRUE(apply(Kind::Set, "optB", "1"));
  EXPECT_TRUE(form.option->Checked());
  // Setting an option button goes through its click handler, not just its mark.
  EXPECT_EQ(form.optionClicks, 1);
  EXPECT_TRUE(apply(Kind::Set, "cmbMode", "None"));
  EXPECT_EQ(form.list->ListIndex(), 1);
  EXPECT_EQ(form.listClicks, 1);
  EXPECT_TRUE(apply(Kind::Set, "cmbMode", "start + end"));  // letter case forgiven
  EXPECT_EQ(form.list->ListIndex(), 0);
  // A check box is clicked to the state asked for: a click where it is not in that state yet.
  EXPECT_TRUE(apply(Kind::Set, "chkFlag", "1"));
  EXPECT_TRUE(form.check->Checked());
  // The box is already checked, so this step succeeds without a click and the counter stays at 1.
  // Setting it to 0 afterwards is a real change and brings the counter to 2.
  EXPECT_TRUE(apply(Kind::Set, "chkFlag", "1"));
  EXPECT_TRUE(form.check->Checked());
  EXPECT_EQ(form.checkClicks, 1);
  EXPECT_TRUE(apply(Kind::Set, "chkFlag", "0"));
  EXPECT_FALSE(form.check->Checked());
  EXPECT_EQ(form.checkClicks, 2);
  EXPECT_TRUE(apply(Kind::Press, "cmdRun"));
  EXPECT_EQ(form.runs, 1);

  // A value that is not in the list is refused, and the message quotes the items that would do.
  EXPECT_FALSE(apply(Kind::Set, "cmbMode", "Sideways"));
  EXPECT_TRUE(Contains(error, "\"None\"")) << error;
  // Three more refusals: a check box value other than the 1 and 0 used above, a press on something
  // that is no button, and a control name the form does not have.
  EXPECT_FALSE(apply(Kind::Set, "chkFlag", "yes"));
  EXPECT_FALSE(apply(Kind::Press, "txtBox"));
  EXPECT_FALSE(apply(Kind::Set, "nothing", "1"));
  // The button was pressed once before; the refused press must leave runs at 1.
  form.button->SetEnabled(false);
  EXPECT_FALSE(apply(Kind::Press, "cmdRun"));
  EXPECT_EQ(form.runs, 1);
}

// Only what a user could do: no step on a disabled control, no option button cleared, no
// control without a name.
TEST(Headless, StepsAUserCouldNotTakeAreMistakes) {
  testing_support::RecordingDialogs::Install();
  ScriptForm form;
  std::string error;
  using Kind = shell::ScriptStep::Kind;
  const shell::ScriptStep clearOption{Kind::Set, "optB", "0"};
  // CheckStep and ApplyStep must both refuse this step, so a caller that applies it without
  // checking first gets the same answer.
  EXPECT_FALSE(shell::CheckStep(form, clearOption, &error));
  EXPECT_TRUE(Contains(error, "takes 1")) << error;
  EXPECT_FALSE(shell::ApplyStep(form, clearOption, &error));
  EXPECT_FALSE(shell::CheckStep(form, {Kind::Set, "", "x"}, &error));
  EXPECT_FALSE(shell::CheckStep(form, {Kind::Press, "", ""}, &error));

  // Whether a control is enabled is found when its step comes: the checks before the run pass.
  const std::vector<shell::ScriptStep> disabledSteps{{Kind::Set, "txtBox", "typed"}, {Kind::Set, "optA", "1"}, {Kind::Set, "chkFlag", "1"},
                                                      {Kind::Set, "cmbMode", "None"}, {Kind::Press, "cmdRun", ""}};
  // One step for each kind of control follows, so every kind has to look at its enabled state when
  // the step is applied.
  for (shell::Control* control : form.ControlsInTabOrder()) control->SetEnabled(false);
  for (const auto& step : disabledSteps) {
    EXPECT_TRUE(shell::CheckStep(form, step, &error)) << step.control;
    EXPECT_FALSE(shell::ApplyStep(form, step, &error)) << step.control;
    EXPECT_TRUE(Contains(error, "disabled")) << error;
  }
  // A refused step leaves nothing half done: the text, the marks and the counters are as they were
  // when the form was built.
  EXPECT_EQ(form.box->Text(), "start");
  EXPECT_FALSE(form.optionA->Checked());
  EXPECT_FALSE(form.check->Checked());
  EXPECT_EQ(form.listClicks, 0);
  EXPECT_EQ(form.runs, 0);

  // A control disabled with its whole window.
  for (shell::Control* control : form.ControlsInTabOrder()) control->SetEnabled(true);
  // Each control has just been enabled again, so the refusal can come only from the form's own
  // state.
  form.SetEnabled(false);
  EXPECT_FALSE(shell::ApplyStep(form, {Kind::Set, "txtBox", "typed"}, &error));
  EXPECT_EQ(form.box->Text(), "start");
}

TEST(Headless, HelpListsControlsWithKindsCaptionsAndStates) {
  ScriptForm form;
  // The states are changed before the help is built, because the text shows them as they are at
  // that moment: 1 for the checked box and "disabled" after optA.
  form.check->SetChecked(true);
  form.optionA->SetEnabled(false);
  const std::string help = shell::HelpText(form, {"script", "Script", "tests the shell"});
  EXPECT_TRUE(Contains(help, "Usage: script [--set CONTROL=VALUE]... [--press BUTTON]..."));
  // Names are padded to the longest one plus two spaces: "chkFlag" has 7 letters, so descriptions
  // start after 9 characters and "txtBox" is followed by 3 spaces. The last argument of AddTextBox
  // follows the dash.
  EXPECT_TRUE(Contains(help, "txtBox   text box, text \"start\"  \u2014 A box"));
  // The line break at the end of the expected text proves that nothing follows the state, so an
  // enabled control is not marked in any way.
  EXPECT_TRUE(Contains(help, "chkFlag  check box \"Flag\", 1\n"));
  EXPECT_TRUE(Contains(help, "optB     option button \"B\", 0\n"));
  EXPECT_TRUE(Contains(help, "optA     option button \"A\", 0, disabled\n"));
  EXPECT_TRUE(Contains(help, "cmbMode  list of \"Start + End\", \"None\""));
  EXPECT_TRUE(Contains(help, "cmdRun   button \"Run\""));
  EXPECT_TRUE(Contains(help, shell::HeadlessRunsHelp()));
  EXPECT_TRUE(Contains(help, "- 3: every step ran, and the tool showed a message that reports a failed check"));
}

}  // namespace
