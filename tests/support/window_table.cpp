/*
 * Writes a form as text that a test can compare with an expected table. WindowTable makes a
 * heading from the caption and client size, then walks the form's controls in their order and asks
 * the helpers for each one's kind, drop behaviour and state. The helpers find the concrete control
 * type by dynamic_cast, so a control of another type simply adds no words. Since the result is
 * compared as text, changing a word, a separator or the order of checks changes the tables.
 */
#include "window_table.h"

#include "shared/shell/controls.h"

namespace testing_support {

namespace {

std::string KindOf(shell::ControlKind kind) {
  switch (kind) {
    case shell::ControlKind::Label: return "label";
    case shell::ControlKind::TextBox: return "text box";
    case shell::ControlKind::Button: return "button";
    case shell::ControlKind::OptionButton: return "option";
    case shell::ControlKind::CheckBox: return "check box";
    case shell::ControlKind::DropDown: return "list";
  }
  return "?";
}

// What a path box takes from a drop, "" for any other control.
std::string DropOf(const shell::Control& control) {
  // Null for a control that is no text box, which the switch then treats as PathBox::None.
  const auto* box = dynamic_cast<const shell::TextBox*>(&control);
  switch (box ? box->PathKind() : shell::PathBox::None) {
    case shell::PathBox::None: return "";
    case shell::PathBox::File: return "takes a file";
    case shell::PathBox::Folder: return "takes a folder";
    case shell::PathBox::FolderPrefix: return "takes a folder, ending in a separator";
    case shell::PathBox::FileOrFolder: return "takes a file or a folder";
  }
  return "?";
}

std::string StateOf(const shell::Form& form, const shell::Control& control) {
  std::string state;
  // Puts a comma only between words, as in "focused, default".
  const auto add = [&](const std::string& word) { state += (state.empty() ? "" : ", ") + word; };
  if (!control.Enabled()) add("disabled");
  if (control.HasFocus()) add("focused");
  if (&control == form.DefaultButton()) add("default");
  if (const auto* option = dynamic_cast<const shell::OptionButton*>(&control); option && option->Checked()) add("chosen");
  if (const auto* box = dynamic_cast<const shell::CheckBox*>(&control); box && box->Checked()) add("checked");
  if (const auto* list = dynamic_cast<const shell::DropDown*>(&control)) {
    std::string items;
    // With items A and B and list index 1 this gives "items A, B; item 1 chosen".
    for (int i = 0; i < list->ItemCount(); ++i) items += (i > 0 ? ", " : "") + list->ItemText(i);
    add("items " + items + "; item " + std::to_string(list->ListIndex()) + " chosen");
  }
  return state;
}

}  // namespace

std::string WindowTable(const shell::Form& form) {
  std::string table = "\"" + form.Caption() + "\" " + std::to_string(form.ClientWidth()) + " x " + std::to_string(form.ClientHeight()) + "\n";
  for (const auto& control : form.Controls()) {
    const shell::Rect& r = control->Rectangle();
    // A line begins like: cmdGo | button | 10, 20 | 75 x 25 | tab 3 | "Go".
    table += control->Name() + " | " + KindOf(control->Kind()) + " | " + std::to_string(r.left) + ", " + std::to_string(r.top) + " | " +
             std::to_string(r.width) + " x " + std::to_string(r.height) + " | ";
    table += control->TabIndex() < 0 ? "no tab" : "tab " + std::to_string(control->TabIndex());
    table += " | \"" + control->Caption() + "\"";
    if (!control->ToolTip().empty()) table += " | tip \"" + control->ToolTip() + "\"";
    // Tooltip, drop and state are left out when empty, so lines differ in their number of columns.
    if (const std::string drop = DropOf(*control); !drop.empty()) table += " | " + drop;
    if (const std::string state = StateOf(form, *control); !state.empty()) table += " | " + state;
    table += "\n";
  }
  return table;
}

}  // namespace testing_support
