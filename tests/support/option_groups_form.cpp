/*
 * Holds a table of keyboard scripts for a form with option groups and plays them on the form layer
 * alone. Each script prepares the form, may click a starting control and then presses its keys;
 * the state after each key is written as one line of text, so runs can be compared as lists of
 * strings. A script can also be described in words for a test's message.
 */
#include "option_groups_form.h"

#include "support/loaded_window.h"
#include "support/recording_window.h"

namespace testing_support {

using shell::Key;

// The table is static, built on the first call and shared by reference afterwards. Each setUp
// receives the form as an argument, so a script keeps no form of its own between runs.
const std::vector<GroupsScript>& GroupsScripts() {
  const auto disable = [](std::vector<const char*> names) {
    // Captures names by value, because the returned function is called after disable's parameter
    // is gone.
    return [names](OptionGroupsForm& form) {
      for (const char* name : names) form.Option(name)->SetEnabled(false);
    };
  };
  // Four steps forward and four back, so a script passes the stops in both directions.
  const std::vector<Key> round{Key::Tab, Key::Tab, Key::Tab, Key::Tab, Key::BackTab, Key::BackTab, Key::BackTab, Key::BackTab};
  static const std::vector<GroupsScript> scripts{
      {"the chosen option disabled",
       [](OptionGroupsForm& form) {
         // The option is chosen while still enabled and disabled only afterwards, which leaves the
         // group's mark on a disabled option.
         form.Option("optA1")->Choose();
         form.Option("optA1")->SetEnabled(false);
       },
       "txtName", round},
      {"none chosen, the first disabled", disable({"optA1"}), "txtName", round},
      {"a later group's chosen option disabled",
       [](OptionGroupsForm& form) {
         form.Option("optB2")->Choose();
         form.Option("optB2")->SetEnabled(false);
       },
       "cmdGo", round},
      {"a whole group disabled", disable({"optA1", "optA2", "optA3"}), "txtName", round},
      {"a mark set while the window was disabled (a job's run)",
       [](OptionGroupsForm& form) {
         // The mark is set between the two SetEnabled calls, so the choice falls while the whole
         // window is disabled.
         form.SetEnabled(false);
         form.Option("optB2")->Choose();
         form.SetEnabled(true);
       },
       "txtName", round},
      {"arrows pass over a disabled option", disable({"optA2"}), "optA1", {Key::Down, Key::Down, Key::Up, Key::Tab, Key::BackTab}},
      {"Tab from an option that is not its group's stop",
       [](OptionGroupsForm& form) {
         // The mark goes to optA3 and the focus to optA1. The start is null because a click on
         // optA1 would choose it and bring mark and focus together again.
         form.Option("optA3")->Choose();
         form.Option("optB1")->Choose();
         form.Option("optA1")->SetFocus();
       },
       nullptr, {Key::Tab, Key::BackTab}},
      {"Shift+Tab from an option that is not its group's stop",
       [](OptionGroupsForm& form) {
         // Here the focus is placed first and the mark then set on the other option of the group.
         form.Option("optB2")->SetFocus();
         form.Option("optB1")->Choose();
       },
       nullptr, {Key::BackTab, Key::Tab}},
      {"two groups keep their own marks", [](OptionGroupsForm& form) { form.Option("optB2")->Choose(); }, "optA3",
       {Key::Down, Key::Tab, Key::Up, Key::BackTab, Key::Right, Key::Tab}},
  };
  return scripts;
}

// Gives text such as "optA1, chosen optA1, clicks optA1=1"; with no focused control it begins with
// "(none)".
std::string StateOf(const OptionGroupsForm& form, const shell::Control* focused) {
  std::string state = std::string(focused ? focused->Name() : "(none)") + ", chosen " + form.Chosen() + ", clicks";
  for (const auto& [option, clicks] : form.clicks) state += " " + option + "=" + std::to_string(clicks);
  return state;
}

std::vector<std::string> FormLayerStates(const GroupsScript& script) {
  RecordingDialogs::Install();
  OptionGroupsForm form;
  // The backend is attached before setUp runs, so the script's preparation already acts on an
  // attached window.
  form.Attach(std::make_unique<RecordingWindow>());
  script.setUp(form);
  User user(form);
  // Without a start, the focus stays where setUp left it.
  if (script.start) user.Click(form.ControlNamed(script.start));
  std::vector<std::string> states;
  for (const Key key : script.keys) {
    user.Press(key);
    // Recorded after the key, so the list has one entry for each key and none for the starting
    // state. form.clicks is not cleared before the first key.
    states.push_back(StateOf(form, form.Focused()));
  }
  return states;
}

// Gives, for example, "arrows pass over a disabled option: from optA1, Down, Down, Up, Tab,
// Shift+Tab".
std::string KeysOf(const GroupsScript& script) {
  std::string keys = std::string(script.name) + ": from " + (script.start ? script.start : "where it was put");
  for (const Key key : script.keys) {
    switch (key) {
      case Key::Tab: keys += ", Tab"; break;
      case Key::BackTab: keys += ", Shift+Tab"; break;
      case Key::Up: keys += ", Up"; break;
      case Key::Down: keys += ", Down"; break;
      case Key::Left: keys += ", Left"; break;
      case Key::Right: keys += ", Right"; break;
      default: keys += ", another key"; break;
    }
  }
  return keys;
}

}  // namespace testing_support
