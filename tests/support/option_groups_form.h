#pragma once
// The window the rules of option groups are tested on, on the form layer and on both backends:
// a box, a group of three options (optA1..optA3), a group of two (optB1, optB2) and a button,
// in that tab order. Each option counts the clicks its handler gets. The scripts below are what
// a user does on it that each backend's test replays with real input, against the states the
// form layer gives on its own.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shared/shell/form.h"

namespace testing_support {

class OptionGroupsForm : public shell::Form {
 public:
  OptionGroupsForm() : Form("Groups", 240, 100) {
    name = AddTextBox("txtName", "name", {16, 16, 100, 19}, 0);
    const char* names[] = {"optA1", "optA2", "optA3", "optB1", "optB2"};
    for (int i = 0; i < 5; ++i) {
      const int group = i < 3 ? 0 : 1;
      const int column = group == 0 ? i : i - 3;
      Add(names[i], {16 + 56 * column, 44 + 24 * group, 50, 17}, i + 1, group);
    }
    go = AddButton("cmdGo", "Go", {150, 64, 75, 25}, 6);
  }

  shell::OptionButton* Option(const std::string& name) const { return static_cast<shell::OptionButton*>(ControlNamed(name)); }
  // The chosen options, in the window's order: "optA2 optB1".
  std::string Chosen() const {
    std::string chosen;
    for (shell::OptionButton* option : options) {
      if (option->Checked()) chosen += (chosen.empty() ? "" : " ") + option->Name();
    }
    return chosen;
  }

  shell::TextBox* name;
  std::vector<shell::OptionButton*> options;
  shell::Button* go;
  std::map<std::string, int> clicks;  // by option

 private:
  void Add(const char* name, shell::Rect rect, int tab, int group) {
    shell::OptionButton* option = AddOption(name, name + 3, rect, tab, group);
    option->OnClick([this, name] { ++clicks[name]; });
    options.push_back(option);
  }
};

// The window's state set from code (as a handler sets it), a click on the control to start
// from, then keys.
struct GroupsScript {
  const char* name;
  std::function<void(OptionGroupsForm&)> setUp;
  const char* start;  // none: the focus stays where setUp put it
  std::vector<shell::Key> keys;
};

// The tab stops of groups with disabled options, the arrow keys passing over one, and two
// groups whose marks stay apart.
const std::vector<GroupsScript>& GroupsScripts();

// What the backend tests compare: where the focus is, which options are chosen, the clicks each
// option got.
std::string StateOf(const OptionGroupsForm& form, const shell::Control* focused);

// The state after each key of the script on the form layer alone, on a recording backend: what
// a backend must show after the same real input.
std::vector<std::string> FormLayerStates(const GroupsScript& script);

// A script's keys as text, for a failure's trace.
std::string KeysOf(const GroupsScript& script);

}  // namespace testing_support
