// The Windows dialog rules of the form layer, once for every backend: which control Enter and
// Space press, the tab order, option groups and their arrow keys, select-on-focus by how the
// focus came, the focus given back after a handler, what a disabled window takes, closing.
// The window runs on a recording backend: what a user does is reported as a backend would.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "platform/runtime_error.h"
#include "shared/shell/form.h"
#include "shared/shell/guard.h"
#include "shared/shell/modGlobal.h"
#include "support/recording_dialogs.h"
#include "support/recording_window.h"
#include "support/loaded_window.h"
#include "support/option_groups_form.h"
#include "support/sample_form.h"

namespace {

using shell::FocusCause;
using shell::Key;
using testing_support::NameOf;
using testing_support::RecordingDialogs;
using testing_support::RecordingWindow;

using testing_support::OptionGroupsForm;
using testing_support::SampleForm;

// A window without a default button, as trackweld's.
class NoDefaultForm : public shell::Form {
 public:
  NoDefaultForm() : Form("Plain", 177, 121) {
    box = AddTextBox("txtInput", "C:\\", {16, 16, 145, 19}, 0);
    join = AddButton("cmdJoin", "Join", {16, 80, 65, 25}, 1);
    check = AddCheckBox("chkCleanup", "Cleanup", {96, 88, 65, 17}, 2);
    join->OnClick([this] { ++joins; });
  }
  shell::TextBox* box;
  shell::Button* join;
  shell::CheckBox* check;
  int joins = 0;
};

template <typename FormType>
struct Opened : testing_support::LoadedWindow<FormType> {
  Opened() : testing_support::LoadedWindow<FormType>("Sample") {}
};
using Window = Opened<SampleForm>;
using PlainWindow = Opened<NoDefaultForm>;
using GroupsWindow = Opened<OptionGroupsForm>;

// Puts the focus on a control as the user's click does, without pressing it.
void FocusOn(shell::Form& form, shell::Control* control) { form.Input().FocusArrived(*control, FocusCause::Click); }

TEST_F(Window, OpensWithTheFocusOnTheFirstControlInTabOrderItsTextSelected) {
  EXPECT_TRUE(form.path->HasFocus());
  EXPECT_EQ(form.path->SelectedText(), form.path->Text());
  ASSERT_FALSE(window->calls.empty());
  EXPECT_EQ(window->calls[window->calls.size() - 2], "TakeFocus txtPath Tab");
  std::vector<std::string> names;
  for (shell::Control* control : form.ControlsInTabOrder()) names.push_back(control->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"txtPath", "cmdBrowse", "cmdGo", "txtOther", "optFirst", "optSecond", "chkFlag", "cmbMode"}));
}

TEST(FormOpening, AFirstControlDisabledAtOpeningPassesTheFocusToTheFirstThatCanTakeIt) {
  RecordingDialogs::Install();
  for (const bool windowDisabled : {false, true}) {
    SampleForm form;
    form.path->SetEnabled(false);
    form.browse->SetEnabled(false);
    form.SetEnabled(!windowDisabled);
    form.Attach(std::make_unique<RecordingWindow>());
    EXPECT_EQ(form.Focused(), windowDisabled ? nullptr : form.go) << windowDisabled;
  }
}

// Which control Enter and Space act on, from each kind of control that can have the focus.
TEST_F(Window, EnterPressesTheFocusedButtonElseTheDefaultOneAndSpaceActsOnTheFocusedControl) {
  struct Case {
    const char* focused;
    Key key;
    bool acted;  // the window took the key (false: the control's own, a character)
    int presses, pickerCalls, checkClicks, secondClicks;
  } cases[] = {
      {"txtPath", Key::Enter, true, 1, 0, 0, 0},   {"txtOther", Key::Enter, true, 1, 0, 0, 0},
      {"chkFlag", Key::Enter, true, 1, 0, 0, 0},   {"optSecond", Key::Enter, true, 1, 0, 0, 0},
      {"cmbMode", Key::Enter, true, 1, 0, 0, 0},   {"cmdGo", Key::Enter, true, 1, 0, 0, 0},
      {"cmdBrowse", Key::Enter, true, 0, 1, 0, 0}, {"cmdBrowse", Key::Space, true, 0, 1, 0, 0},
      {"cmdGo", Key::Space, true, 1, 0, 0, 0},     {"txtPath", Key::Space, false, 0, 0, 0, 0},
      {"cmbMode", Key::Space, false, 0, 0, 0, 0},  {"chkFlag", Key::Space, true, 0, 0, 1, 0},
      {"optSecond", Key::Space, true, 0, 0, 0, 1}, {"txtPath", Key::Escape, true, 0, 0, 0, 0},
      {"cmdGo", Key::Escape, true, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.focused) + (c.key == Key::Enter ? " Enter" : c.key == Key::Space ? " Space" : " Escape"));
    form.presses = form.checkClicks = form.secondClicks = 0;
    dialogs.pickerCalls.clear();
    FocusOn(form, form.ControlNamed(c.focused));
    EXPECT_EQ(user.Press(c.key), c.acted);
    EXPECT_EQ(form.presses, c.presses);
    EXPECT_EQ(static_cast<int>(dialogs.pickerCalls.size()), c.pickerCalls);
    EXPECT_EQ(form.checkClicks, c.checkClicks);
    EXPECT_EQ(form.secondClicks, c.secondClicks);
  }
  EXPECT_FALSE(window->closed);
}

TEST_F(Window, SpaceTogglesTheFocusedCheckBoxBothWays) {
  FocusOn(form, form.check);
  user.Press(Key::Space);
  EXPECT_TRUE(form.check->Checked());
  user.Press(Key::Space);
  EXPECT_FALSE(form.check->Checked());
  EXPECT_EQ(form.checkClicks, 2);
}

TEST_F(PlainWindow, AWindowWithoutADefaultButtonPressesOnlyAFocusedButton) {
  ASSERT_TRUE(form.box->HasFocus());
  EXPECT_FALSE(form.join->LooksDefault());
  user.Press(Key::Enter);
  EXPECT_EQ(form.joins, 0);
  user.Press(Key::Tab);
  EXPECT_TRUE(form.join->LooksDefault());
  user.Press(Key::Enter);
  EXPECT_EQ(form.joins, 1);
  user.Press(Key::Tab);
  ASSERT_TRUE(form.check->HasFocus());
  EXPECT_FALSE(form.join->LooksDefault());
  user.Press(Key::Enter);
  EXPECT_EQ(form.joins, 1);
}

TEST_F(Window, TheButtonEnterWouldPressLooksTheDefault) {
  const auto looks = [this] {
    std::vector<std::string> names;
    for (shell::Control* control : {static_cast<shell::Control*>(form.browse), static_cast<shell::Control*>(form.go)}) {
      if (static_cast<shell::Button*>(control)->LooksDefault()) names.push_back(control->Name());
    }
    return names;
  };
  EXPECT_EQ(looks(), std::vector<std::string>{"cmdGo"});
  user.TabTo(form.browse);
  EXPECT_EQ(looks(), std::vector<std::string>{"cmdBrowse"});
  user.Press(Key::Enter);  // the browse pattern moves the focus to the box
  EXPECT_EQ(looks(), std::vector<std::string>{"cmdGo"});
  // The backend is told of both buttons whose look changed.
  window->calls.clear();
  user.TabTo(form.browse);
  EXPECT_EQ(std::count(window->calls.begin(), window->calls.end(), "LooksDefault cmdBrowse"), 1);
  EXPECT_EQ(std::count(window->calls.begin(), window->calls.end(), "LooksDefault cmdGo"), 1);
}

TEST_F(Window, NeitherADisabledButtonNorADisabledWindowTakesAKeyAClickOrAClose) {
  form.go->SetEnabled(false);
  user.Press(Key::Enter);
  user.Click(form.go);
  EXPECT_EQ(form.presses, 0);
  form.go->SetEnabled(true);
  user.TabTo(form.go);
  form.SetEnabled(false);
  for (Key key : {Key::Enter, Key::Space, Key::Tab, Key::Down, Key::Escape}) EXPECT_TRUE(user.Press(key));
  form.Input().Clicked(*form.go);
  form.Input().Clicked(*form.check);
  form.Input().ChoseItem(*form.list, 1);
  form.Input().CloseRequested();
  EXPECT_EQ(form.presses, 0);
  EXPECT_EQ(form.checkClicks, 0);
  EXPECT_EQ(form.listClicks, 0);
  EXPECT_EQ(form.unloads, 0);
  EXPECT_FALSE(window->closed);
  form.SetEnabled(true);
  form.Input().CloseRequested();
  EXPECT_EQ(form.unloads, 1);
  EXPECT_TRUE(window->closed);
}

// A click reaches the form layer only as the backend reports it; on a disabled control of an
// enabled window it changes nothing: no mark, no item, no handler, no focus.
TEST_F(Window, AClickOnADisabledControlActsOnNothing) {
  const auto state = [this] {
    return std::string(form.Focused()->Name()) + " presses " + std::to_string(form.presses) + " check " + std::to_string(form.checkClicks) +
           (form.check->Checked() ? " checked" : "") + " second " + std::to_string(form.secondClicks) + (form.second->Checked() ? " chosen" : "") +
           " list " + std::to_string(form.listClicks) + " item " + std::to_string(form.list->ListIndex());
  };
  const std::function<void()> clicks[] = {
      [this] { form.Input().Clicked(*form.go); },
      [this] { form.Input().Clicked(*form.check); },
      [this] { form.Input().Clicked(*form.second); },
      [this] { form.Input().ChoseItem(*form.list, 1); },
  };
  shell::Control* controls[] = {form.go, form.check, form.second, form.list};
  for (std::size_t i = 0; i < std::size(controls); ++i) {
    SCOPED_TRACE(controls[i]->Name());
    FocusOn(form, form.other);
    controls[i]->SetEnabled(false);
    const std::string before = state();
    clicks[i]();
    EXPECT_EQ(state(), before);
    controls[i]->SetEnabled(true);
    clicks[i]();  // enabled, the same click acts
    EXPECT_NE(state(), before);
  }
}

// Tab and Shift+Tab go round the controls in tab order; an option group is one stop, at its
// chosen option; what is disabled is passed over; labels never take the focus.
TEST(FormTabOrder, TabGoesRoundTheTabOrderWithOneStopPerOptionGroup) {
  struct Case {
    std::function<void(SampleForm&)> setUp;
    Key key;
    std::vector<std::string> visited;
  } cases[] = {
      {[](SampleForm&) {}, Key::Tab, {"txtPath", "cmdBrowse", "cmdGo", "txtOther", "optFirst", "chkFlag", "cmbMode", "txtPath"}},
      {[](SampleForm& f) { f.second->Choose(); }, Key::Tab, {"txtPath", "cmdBrowse", "cmdGo", "txtOther", "optSecond", "chkFlag", "cmbMode", "txtPath"}},
      {[](SampleForm& f) { f.go->SetEnabled(false), f.check->SetEnabled(false); }, Key::Tab,
       {"txtPath", "cmdBrowse", "txtOther", "optFirst", "cmbMode", "txtPath"}},
      {[](SampleForm& f) { f.first->SetEnabled(false); }, Key::Tab, {"txtPath", "cmdBrowse", "cmdGo", "txtOther", "optSecond", "chkFlag", "cmbMode", "txtPath"}},
      {[](SampleForm&) {}, Key::BackTab, {"txtPath", "cmbMode", "chkFlag", "optFirst", "txtOther", "cmdGo", "cmdBrowse", "txtPath"}},
  };
  RecordingDialogs::Install();
  for (const Case& c : cases) {
    SampleForm form;
    c.setUp(form);
    form.Attach(std::make_unique<RecordingWindow>());
    std::vector<std::string> visited{form.Focused()->Name()};
    for (std::size_t i = 1; i < c.visited.size(); ++i) {
      EXPECT_TRUE(form.Input().KeyDown(c.key));
      visited.push_back(form.Focused()->Name());
    }
    EXPECT_EQ(visited, c.visited);
  }
}

// Which option of a group Tab stops at, as every backend's tab order has it: the chosen one,
// else (none chosen, or the chosen one disabled) the first that can take the focus; a group
// with none that can is passed over.
TEST(FormTabOrder, AGroupsStopIsItsChosenOptionElseItsFirstThatCanTakeTheFocus) {
  struct Case {
    const char* name;
    std::function<void(OptionGroupsForm&)> setUp;
    std::vector<std::string> stops;  // in tab order
  } cases[] = {
      {"none chosen", [](OptionGroupsForm&) {}, {"txtName", "optA1", "optB1", "cmdGo"}},
      {"both chosen", [](OptionGroupsForm& f) { f.Option("optA3")->Choose(), f.Option("optB2")->Choose(); }, {"txtName", "optA3", "optB2", "cmdGo"}},
      {"the chosen one disabled", [](OptionGroupsForm& f) { f.Option("optA1")->Choose(), f.Option("optA1")->SetEnabled(false); },
       {"txtName", "optA2", "optB1", "cmdGo"}},
      {"a later chosen one disabled", [](OptionGroupsForm& f) { f.Option("optB2")->Choose(), f.Option("optB2")->SetEnabled(false); },
       {"txtName", "optA1", "optB1", "cmdGo"}},
      {"none chosen, the first disabled", [](OptionGroupsForm& f) { f.Option("optA1")->SetEnabled(false); }, {"txtName", "optA2", "optB1", "cmdGo"}},
      {"a whole group disabled", [](OptionGroupsForm& f) { for (const char* o : {"optA1", "optA2", "optA3"}) f.Option(o)->SetEnabled(false); },
       {"txtName", "optB1", "cmdGo"}},
  };
  RecordingDialogs::Install();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OptionGroupsForm form;
    c.setUp(form);
    form.Attach(std::make_unique<RecordingWindow>());
    std::vector<std::string> stops;
    for (shell::Control* control : form.ControlsInTabOrder()) {
      if (form.IsTabStop(*control)) stops.push_back(control->Name());
    }
    EXPECT_EQ(stops, c.stops);
    // Tab goes round the stops, Shift+Tab the other way.
    for (const Key key : {Key::Tab, Key::BackTab}) {
      std::vector<std::string> visited;
      for (std::size_t i = 0; i < c.stops.size(); ++i) {
        form.Input().KeyDown(key);
        visited.push_back(form.Focused()->Name());
      }
      std::vector<std::string> expected(c.stops.begin() + 1, c.stops.end());
      expected.push_back(c.stops.front());
      if (key == Key::BackTab) std::reverse(expected.begin(), expected.end() - 1);
      EXPECT_EQ(visited, expected) << (key == Key::Tab ? "Tab" : "Shift+Tab");
    }
  }
  // A disabled window has no stop at all.
  OptionGroupsForm form;
  form.Attach(std::make_unique<RecordingWindow>());
  form.SetEnabled(false);
  for (const auto& control : form.Controls()) EXPECT_FALSE(form.IsTabStop(*control)) << control->Name();
}

// The focus can be on an option that is not its group's stop (a handler put it there, or the
// mouse was pressed on it and let go elsewhere): Tab and Shift+Tab still leave the group.
TEST(FormTabOrder, TabLeavesTheFocusedOptionsGroupFromAnyOptionOfIt) {
  struct Case {
    const char* chosen;
    const char* focused;
    Key key;
    const char* reached;
  } cases[] = {
      {"optA3", "optA1", Key::Tab, "optB1"},      {"optA3", "optA2", Key::Tab, "optB1"},    {"optA1", "optA3", Key::BackTab, "txtName"},
      {"optA1", "optA2", Key::BackTab, "txtName"}, {"optB2", "optB1", Key::Tab, "cmdGo"},   {"optB1", "optB2", Key::BackTab, "optA1"},
      {"optA1", "optA1", Key::Tab, "optB1"},      {"optB2", "optB2", Key::BackTab, "optA1"},
  };
  RecordingDialogs::Install();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.focused) + (c.key == Key::Tab ? " Tab" : " Shift+Tab") + ", " + c.chosen + " chosen");
    OptionGroupsForm form;
    form.Attach(std::make_unique<RecordingWindow>());
    form.Option(c.chosen)->Choose();
    form.Option(c.focused)->SetFocus();
    EXPECT_TRUE(form.IsTabStop(*form.Option(c.focused)));  // the group's stop while it has the focus
    EXPECT_EQ(form.IsTabStop(*form.Option(c.chosen)), std::string(c.chosen) == c.focused);
    EXPECT_TRUE(form.Input().KeyDown(c.key));
    EXPECT_EQ(form.Focused()->Name(), c.reached);
    EXPECT_EQ(form.Chosen(), c.chosen);  // Tab chooses nothing
  }
}

TEST_F(Window, ArrowKeysMoveThroughAnOptionGroupChoosingAsTheyGo) {
  user.TabTo(form.first);
  form.firstClicks = 0;
  struct Step {
    Key key;
    const char* focused;
  } steps[] = {{Key::Down, "optSecond"}, {Key::Down, "optFirst"}, {Key::Up, "optSecond"}, {Key::Left, "optFirst"}, {Key::Right, "optSecond"}};
  for (const Step& step : steps) {
    EXPECT_TRUE(user.Press(step.key));
    EXPECT_EQ(form.Focused()->Name(), step.focused);
    EXPECT_TRUE(static_cast<shell::OptionButton*>(form.Focused())->Checked());
  }
  EXPECT_EQ(form.firstClicks, 2);
  EXPECT_EQ(form.secondClicks, 3);
  // A disabled option is passed over, so an arrow leaves a group of one where it is.
  form.first->SetEnabled(false);
  EXPECT_TRUE(user.Press(Key::Down));
  EXPECT_TRUE(form.second->HasFocus());
  EXPECT_EQ(form.secondClicks, 3);

  // On a button or check box the arrows move nothing; in a text box or list they are its own.
  for (shell::Control* control : {static_cast<shell::Control*>(form.go), static_cast<shell::Control*>(form.check)}) {
    FocusOn(form, control);
    EXPECT_TRUE(user.Press(Key::Right));
    EXPECT_TRUE(control->HasFocus());
  }
  for (shell::Control* control : {static_cast<shell::Control*>(form.other), static_cast<shell::Control*>(form.list)}) {
    FocusOn(form, control);
    EXPECT_FALSE(user.Press(Key::Down));
  }
}

// The arrow keys pass over a disabled option and never choose one, and stay in the focused
// option's own group.
TEST_F(GroupsWindow, ArrowKeysPassOverDisabledOptionsAndChooseNone) {
  struct Step {
    Key key;
    const char* focused;
    const char* chosen;
  };
  struct Case {
    const char* start;
    std::vector<const char*> disabled;
    std::vector<Step> steps;
  } cases[] = {
      {"optA1", {"optA2"},
       {{Key::Down, "optA3", "optA3 optB1"}, {Key::Down, "optA1", "optA1 optB1"}, {Key::Up, "optA3", "optA3 optB1"}, {Key::Left, "optA1", "optA1 optB1"}}},
      {"optA3", {"optA1", "optA2"}, {{Key::Down, "optA3", "optA3 optB1"}, {Key::Up, "optA3", "optA3 optB1"}}},
      {"optB1", {}, {{Key::Down, "optB2", "optA1 optB2"}, {Key::Right, "optB1", "optA1 optB1"}, {Key::Up, "optB2", "optA1 optB2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    for (shell::OptionButton* option : form.options) option->SetEnabled(true);
    form.Option("optA1")->Choose();
    form.Option("optB1")->Choose();
    form.Option(c.start)->Choose();
    form.Option(c.start)->SetFocus();
    for (const char* name : c.disabled) form.Option(name)->SetEnabled(false);
    form.clicks.clear();
    for (const Step& step : c.steps) {
      EXPECT_TRUE(user.Press(step.key));
      EXPECT_EQ(form.Focused()->Name(), step.focused);
      EXPECT_EQ(form.Chosen(), step.chosen);
    }
    for (const char* name : c.disabled) EXPECT_EQ(form.clicks[name], 0) << name;
  }
}

// select-on-focus selects the whole text when the user or a handler moves the focus on
// purpose, not when it comes back; a box without it keeps its selection whatever the cause.
TEST_F(Window, SelectOnFocusGoesByHowTheFocusCame) {
  const shell::TextSelection caret{3, 3};
  struct Case {
    FocusCause cause;
    bool selectsAll;
  } cases[] = {{FocusCause::Tab, true},           {FocusCause::BackTab, true},      {FocusCause::Click, true},
               {FocusCause::Code, true},          {FocusCause::WindowActivated, false}, {FocusCause::ContextMenu, false},
               {FocusCause::Restored, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(NameOf(c.cause));
    for (shell::TextBox* box : {form.path, form.other}) {
      FocusOn(form, form.go);
      box->Select(caret);
      form.Input().FocusArrived(*box, c.cause);
      ASSERT_TRUE(box->HasFocus());
      const bool selectsAll = c.selectsAll && box->SelectsOnFocus();
      EXPECT_EQ(box->Selection(), (selectsAll ? shell::TextSelection{0, box->Length()} : caret)) << box->Name();
      // The backend is asked to show the selection the box now has.
      EXPECT_EQ(window->calls.back(), "Selection " + box->Name());
    }
  }
  // The focus coming back to the box it never left changes nothing.
  form.Input().FocusArrived(*form.path, FocusCause::WindowActivated);
  form.path->Select(caret);
  form.Input().FocusArrived(*form.path, FocusCause::Tab);
  EXPECT_EQ(form.path->Selection(), caret);
  // From code, on a box that has the focus already, it selects again (the browse pattern).
  form.path->SetFocus();
  EXPECT_EQ(form.path->SelectedText(), form.path->Text());
}

// The focus during and after a handler that disables the focused control: as on Windows, it
// leaves the window with no focus meanwhile, and comes back when the handler ends.
TEST_F(Window, AHandlerThatDisablesTheFocusedControlGivesTheFocusBackAfterIt) {
  struct Case {
    const char* name;
    const char* focused;                      // where the user pressed Enter
    std::function<void(SampleForm&)> job;     // what the handler does around its work
    const char* focusedAfter;
    FocusCause cause;  // how the focus came back
  } cases[] = {
      {"button disabled and enabled again", "cmdGo",
       [](SampleForm& f) { f.go->SetEnabled(false); f.go->SetEnabled(true); }, "cmdGo", FocusCause::Restored},
      {"window disabled and enabled again", "txtPath",
       [](SampleForm& f) { f.go->SetEnabled(false); f.SetEnabled(false); f.go->SetEnabled(true); f.SetEnabled(true); }, "txtPath",
       FocusCause::Restored},
      {"button left disabled: the next control", "cmdGo", [](SampleForm& f) { f.go->SetEnabled(false); }, "txtOther", FocusCause::Tab},
      {"the handler moves the focus itself", "cmdGo", [](SampleForm& f) { f.go->SetEnabled(false); f.other->SetFocus(); f.go->SetEnabled(true); },
       "txtOther", FocusCause::Code},
      {"nothing disabled", "txtOther", [](SampleForm&) {}, "txtOther", FocusCause::Click},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.go->SetEnabled(true);
    FocusOn(form, form.ControlNamed(c.focused));
    const shell::TextSelection selection{7, 3};  // "disc", made from its end: the caret at 3
    form.path->Select(selection);
    shell::Control* focusDuringJob = form.go;
    form.job = [&] {
      c.job(form);
      focusDuringJob = form.Focused();
    };
    window->calls.clear();
    user.Press(Key::Enter);
    EXPECT_EQ(form.Focused()->Name(), c.focusedAfter);
    if (std::string(c.focused) != c.focusedAfter || c.cause == FocusCause::Restored) {
      EXPECT_NE(std::find(window->calls.begin(), window->calls.end(), "TakeFocus " + std::string(c.focusedAfter) + " " + NameOf(c.cause)),
                window->calls.end());
    }
    if (c.cause == FocusCause::Restored) {
      EXPECT_EQ(focusDuringJob, nullptr);
      EXPECT_NE(std::find(window->calls.begin(), window->calls.end(), "DropFocus"), window->calls.end());
    }
    // A box given the focus back has its selection as it was, direction and all, and its
    // backend is told to show that selection again (not one of its own making).
    EXPECT_EQ(form.path->Selection(), selection);
    if (std::string(c.focusedAfter) == "txtPath") {
      const auto given = std::find(window->calls.begin(), window->calls.end(), "TakeFocus txtPath Restored");
      ASSERT_NE(given, window->calls.end());
      EXPECT_NE(std::find(given, window->calls.end(), "Selection txtPath"), window->calls.end());
    }
  }
}

TEST_F(Window, OptionsClearEachOtherAndChoosingFromCodeRunsClickOnce) {
  form.second->Choose();
  EXPECT_TRUE(form.second->Checked());
  EXPECT_FALSE(form.first->Checked());
  EXPECT_EQ(form.secondClicks, 1);
  user.Click(form.first);
  EXPECT_TRUE(form.first->Checked());
  EXPECT_FALSE(form.second->Checked());
  EXPECT_TRUE(form.first->HasFocus());
  EXPECT_EQ(form.secondClicks, 1);
  EXPECT_EQ(form.firstClicks, 1);
  // A list chosen from code or by the user runs Click; SetListIndex does not.
  form.list->SetListIndex(1);
  EXPECT_EQ(form.list->Caption(), "Two");
  EXPECT_EQ(form.listClicks, 0);
  user.ChooseItem(form.list, 0);
  EXPECT_EQ(form.list->ListIndex(), 0);
  EXPECT_EQ(form.listClicks, 1);
  // A check box set from code runs no Click; a click toggles it and runs Click.
  form.check->SetChecked(true);
  EXPECT_EQ(form.checkClicks, 0);
  user.Click(form.check);
  EXPECT_FALSE(form.check->Checked());
  EXPECT_EQ(form.checkClicks, 1);
}

TEST_F(Window, TextAndSelectionCountCharactersAsWindowsDoes) {
  form.other->SetText("Été ボイス01");
  EXPECT_EQ(form.other->Length(), 9);
  EXPECT_EQ(form.other->Selection(), (shell::TextSelection{9, 9}));
  form.other->Select({4, 7});
  EXPECT_EQ(form.other->SelectedText(), "ボイス");
  form.other->Select({-5, 99});
  EXPECT_EQ(form.other->Selection(), (shell::TextSelection{0, 9}));
  // What the user types comes as the backend reports it.
  form.Input().Edited(*form.other, "ab", {2, 0});
  EXPECT_EQ(form.other->Text(), "ab");
  EXPECT_EQ(form.other->Selection().Start(), 0);
  EXPECT_EQ(form.other->Selection().Length(), 2);
}

// What SelectedText reads is the text between anchor and caret, whichever way the selection
// was made (Shift+Left makes it from its end).
TEST_F(Window, SelectedTextIsTheSameWhicheverWayTheSelectionWasMade) {
  struct Case {
    const char* text;
    shell::TextSelection selection;
    const char* selected;
  } cases[] = {
      {"C:\\disc\\list.als", {3, 7}, "disc"},   {"C:\\disc\\list.als", {7, 3}, "disc"}, {"Été ボイス01", {4, 7}, "ボイス"},
      {"Été ボイス01", {7, 4}, "ボイス"},          {"a😀b", {3, 1}, "😀"},               {"a😀b", {4, 0}, "a😀b"},
      {"a😀b", {2, 2}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.selection.anchor) + ".." + std::to_string(c.selection.caret));
    form.other->SetText(c.text);
    form.other->Select(c.selection);
    EXPECT_EQ(form.other->SelectedText(), c.selected);
    form.Input().Selected(*form.other, c.selection);  // as the user made it
    EXPECT_EQ(form.other->SelectedText(), c.selected);
  }
}

TEST_F(Window, OpenFilePickerOffersOneFilterInTheFolderOfThePath) {
  user.Click(form.browse);  // cancelled
  ASSERT_EQ(dialogs.pickerCalls.size(), 1u);
  EXPECT_EQ(dialogs.pickerCalls[0].filterDescription, "ALS Files (*.als)");
  EXPECT_EQ(dialogs.pickerCalls[0].pattern, "*.als");
  EXPECT_EQ(dialogs.pickerCalls[0].startFolder, "C:\\disc");
  EXPECT_EQ(form.path->Text(), "C:\\disc\\list.als");
  EXPECT_TRUE(form.path->HasFocus());
  EXPECT_EQ(form.path->SelectedText(), form.path->Text());

  dialogs.nextPick = "/home/me/sound.als";
  user.Click(form.browse);
  EXPECT_EQ(form.path->Text(), "/home/me/sound.als");
  EXPECT_EQ(form.path->SelectedText(), "/home/me/sound.als");

  EXPECT_EQ(shell::ShowOpenFile(&form, "", "", ""), "");
  EXPECT_EQ(dialogs.pickerCalls.back().filterDescription, "All Files (*.*)");
  EXPECT_EQ(dialogs.pickerCalls.back().pattern, "*.*");
  EXPECT_EQ(dialogs.pickerCalls.back().startFolder, "");
}

TEST(Pickers, FolderPickerReturnsThePathOnCancel) {
  auto& dialogs = RecordingDialogs::Install();
  EXPECT_EQ(shell::BrowseForFolderPath(nullptr, "C:\\", "", true), "C:\\");
  EXPECT_TRUE(dialogs.pickerCalls.back().newStyle);
  dialogs.nextPick = "/srv/disc";
  EXPECT_EQ(shell::BrowseForFolderPath(nullptr, "C:\\", "", false), "/srv/disc");
  EXPECT_FALSE(dialogs.pickerCalls.back().newStyle);
}

TEST_F(Window, AFailureInAHandlerIsReportedAndEndsTheTool) {
  shell::SetDisplayName("Sample");
  form.browse->OnClick([] { throw platform::RuntimeError(platform::ErrorNumber::FileNotFound, "C:\\fixed.iso"); });
  form.browse->Press();
  ASSERT_EQ(dialogs.reports.size(), 1u);
  EXPECT_EQ(dialogs.reports[0], "Sample: Run-time error '53': File not found\nC:\\fixed.iso");
  EXPECT_EQ(dialogs.endedWith, 1);

  dialogs.endedWith.reset();
  EXPECT_FALSE(shell::Guard(&form, [] { throw std::runtime_error("unexpected"); }));
  EXPECT_EQ(dialogs.reports.back(), "Sample: Run-time error '51': Internal error\nunexpected");
  EXPECT_EQ(dialogs.endedWith, 1);

  // Memory that cannot be had, in any form operator new reports it, is error 7.
  for (const std::function<void()>& allocation : std::vector<std::function<void()>>{[] { throw std::bad_alloc(); },
                                                                                     [] { throw std::bad_array_new_length(); }}) {
    dialogs.endedWith.reset();
    EXPECT_FALSE(shell::Guard(&form, allocation));
    EXPECT_EQ(dialogs.reports.back(), "Sample: Run-time error '7': Out of memory");
    EXPECT_EQ(dialogs.endedWith, 1);
  }
}

TEST_F(Window, TheWindowTellsItsBackendOfWhatHandlersChange) {
  window->calls.clear();
  form.SetCaption("Changed");
  form.other->SetText("x");
  form.check->SetChecked(true);
  form.second->Choose();
  form.list->AddItem("Three");
  form.list->SetListIndex(2);
  form.label->SetCaption("New");
  form.SetEnabled(false);
  EXPECT_EQ(window->calls, (std::vector<std::string>{"Caption frmMain", "Text txtOther", "Selection txtOther", "Checked chkFlag",
                                                      "Checked optSecond", "Items cmbMode", "ListIndex cmbMode", "Caption lblNote",
                                                      "DropFocus", "Enabled frmMain"}));
}

}  // namespace
