#pragma once
// The window the form layer's rules and both backends are tested on: a path box for a file with
// select-on-focus and its "..." picker, a second box (no path box), a default button, an option
// group, a check box, a list and a label, each counting the clicks its handler gets.

#include <functional>
#include <string>

#include "shared/shell/form.h"
#include "shared/shell/modGlobal.h"

namespace testing_support {

class SampleForm : public shell::Form {
 public:
  SampleForm() : Form("Sample", 225, 89) {
    path = AddPathBox("txtPath", "C:\\disc\\list.als", {16, 16, 169, 19}, 0, shell::PathBox::File, "The list");
    browse = AddButton("cmdBrowse", "...", {192, 16, 17, 19}, 1);
    other = AddTextBox("txtOther", "other", {16, 40, 40, 19}, 3);
    go = AddButton("cmdGo", "Go", {16, 64, 89, 25}, 2);
    first = AddOption("optFirst", "First", {100, 40, 50, 17}, 4);
    second = AddOption("optSecond", "Second", {150, 40, 65, 17}, 5);
    check = AddCheckBox("chkFlag", "Flag", {110, 64, 40, 17}, 6);
    list = AddDropDown("cmbMode", {160, 64, 60, 21}, 7, {"One", "Two"});
    label = AddLabel("lblNote", "Note", {0, 0, 14, 14});
    SetDefaultButton(go);
    path->SelectOnFocus();
    shell::BindBrowse(browse, path, [this](const std::string& text) { return shell::ShowOpenFile(this, text, "", "ALS Files (*.als)"); });
    go->OnClick([this] {
      ++presses;
      if (job) job();
    });
    first->OnClick([this] { ++firstClicks; });
    second->OnClick([this] { ++secondClicks; });
    check->OnClick([this] { ++checkClicks; });
    list->OnClick([this] { ++listClicks; });
  }
  void Unload() override { ++unloads; }

  shell::TextBox *path, *other;
  shell::Button *browse, *go;
  shell::OptionButton *first, *second;
  shell::CheckBox* check;
  shell::DropDown* list;
  shell::Label* label;
  int presses = 0, firstClicks = 0, secondClicks = 0, checkClicks = 0, listClicks = 0, unloads = 0;
  std::function<void()> job;  // what Go does besides counting
};

}  // namespace testing_support
