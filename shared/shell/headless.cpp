/*
 * Turns arguments into a Script, carries its steps out on a form, and writes the help text from
 * that form's controls. ParseScript looks at syntax alone and needs no form; CheckStep compares a
 * step with the control it names; ApplyStep repeats that check, adds the enabled test and then
 * acts through the control or the form's FormInput. RunScript makes one pass with each and turns
 * the outcome into an exit code. Mistakes come back as a false or empty result with the text in
 * *error, so error must point to a string.
 */
#include "headless.h"

#include <cstdio>

#include "form.h"
#include "help_texts.h"
#include "modControls.h"
#include "services.h"

namespace shell {

std::optional<Script> ParseScript(const std::vector<std::string>& args, std::string* error) {
  Script script;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      script.help = true;
    } else if (arg == "--set" || arg == "--press") {
      if (i + 1 >= args.size()) {
        *error = arg + " needs a value";
        return std::nullopt;
      }
      // Taking the value here moves i past it, so a value that starts with '-' is not read as an
      // option.
      const std::string& value = args[++i];
      if (arg == "--press") {
        if (value.empty()) {
          *error = "--press needs a button name";
          return std::nullopt;
        }
        script.steps.push_back({ScriptStep::Kind::Press, value, {}});
        continue;
      }
      const std::size_t equals = value.find('=');
      // The first '=' splits the pair: "Box=a=b" sets Box to "a=b", and "Box=" sets it to empty
      // text. "=x" is refused because it names no control.
      if (equals == std::string::npos || equals == 0) {
        *error = "--set takes CONTROL=VALUE, not '" + value + "'";
        return std::nullopt;
      }
      script.steps.push_back({ScriptStep::Kind::Set, value.substr(0, equals), value.substr(equals + 1)});
    } else if (arg.empty() || arg.front() != '-') {
      script.paths.push_back(arg);
    } else {
      *error = "unknown option '" + arg + "' (see --help)";
      return std::nullopt;
    }
  }
  // This waits until all arguments are read, so a path is refused whether it stands before or
  // after the options.
  if (script.Headless() && !script.paths.empty()) {
    *error = "'" + script.paths.front() + "' is no option: a path opens the window, and goes without --set, --press and --help";
    return std::nullopt;
  }
  return script;
}

namespace {

std::optional<bool> FlagOf(const std::string& value) {
  if (value == "1") return true;
  if (value == "0") return false;
  return std::nullopt;
}

std::string QuotedItems(const DropDown& list) {
  std::string items;
  // The first item opens with a quote and later ones with a comma as well, giving "A", "B"; an
  // empty list gives empty text.
  for (int i = 0; i < list.ItemCount(); ++i) items += (i ? ", \"" : "\"") + list.ItemText(i) + "\"";
  return items;
}

}  // namespace

bool CheckStep(const Form& form, const ScriptStep& step, std::string* error) {
  const Control* control = form.ControlNamed(step.control);
  const std::string name = "'" + step.control + "'";
  if (!control) {
    *error = "no control named " + name + " (see --help)";
    return false;
  }
  if (step.kind == ScriptStep::Kind::Press) {
    if (control->Kind() == ControlKind::Button) return true;
    *error = name + " is not a button";
    return false;
  }
  switch (control->Kind()) {
    case ControlKind::TextBox:
      return true;
    case ControlKind::OptionButton:
      if (step.value == "1") return true;
      *error = name + " takes 1: a user clears an option button only by choosing another one of its group";
      return false;
    case ControlKind::CheckBox:
      // This tests whether FlagOf recognised the text, not the flag itself, so "0" passes as well
      // as "1".
      if (FlagOf(step.value)) return true;
      *error = name + " takes 1 or 0";
      return false;
    case ControlKind::DropDown: {
      const auto& list = static_cast<const DropDown&>(*control);
      if (list.FindItem(step.value) >= 0) return true;
      *error = name + " has no item \"" + step.value + "\" (items: " + QuotedItems(list) + ")";
      return false;
    }
    case ControlKind::Label:
    case ControlKind::Button:
      break;
  }
  *error = name + " cannot be set";
  return false;
}

bool ApplyStep(Form& form, const ScriptStep& step, std::string* error) {
  // Once this passes, the control exists, a check box value parses and a list item is found, which
  // the dereferences and casts below rely on. It is repeated here because handlers run by earlier
  // steps can change the form after the first check.
  if (!CheckStep(form, step, error)) return false;
  Control& control = *form.ControlNamed(step.control);
  // Disabled on its own or with the whole window: a user could not touch it now.
  if (!control.Enabled() || !form.Enabled()) {
    *error = "'" + step.control + "' is disabled when this step comes";
    return false;
  }
  FormInput& user = form.Input();
  switch (control.Kind()) {
    case ControlKind::TextBox:
      static_cast<TextBox&>(control).SetText(step.value);  // as typed over the whole text
      break;
    case ControlKind::CheckBox:
      // A click toggles the box, so it is sent only when the state differs: asking for 1 on a box
      // already at 1 does nothing, and its click handler does not run.
      if (static_cast<CheckBox&>(control).Checked() != *FlagOf(step.value)) user.Clicked(control);
      break;
    case ControlKind::DropDown: {
      auto& list = static_cast<DropDown&>(control);
      user.ChoseItem(list, list.FindItem(step.value));
      break;
    }
    case ControlKind::Button:
    case ControlKind::OptionButton:
      user.Clicked(control);
      break;
    case ControlKind::Label:
      break;
  }
  return true;
}

int RunScript(Form& form, const Script& script, const ToolInfo& info, const ConsoleServices& console) {
  std::string error;
  const auto mistake = [&] {
    std::fprintf(stderr, "%s: %s\n", info.executable.c_str(), error.c_str());
    return kExitMistakeInOptions;
  };
  // Every step that can be checked before anything runs is; whether a control is enabled
  // depends on the steps before it and is found when its step comes.
  for (const ScriptStep& step : script.steps) {
    if (!CheckStep(form, step, &error)) return mistake();
  }
  for (const ScriptStep& step : script.steps) {
    if (!ApplyStep(form, step, &error)) return mistake();
  }
  // A shown failure does not stop the loop above; it only changes the exit code once the steps are
  // through.
  return console.FailureShown() ? kExitFailureShown : 0;
}

namespace {

std::string Flag(bool on) { return on ? "1" : "0"; }

std::string Describe(const Form& form, const Control& control) {
  const std::string tip = control.ToolTip().empty() ? std::string() : "  \u2014 " + control.ToolTip();
  const std::string state = control.Enabled() ? std::string() : ", disabled";
  // Caption() also supplies the text of a text box and the chosen item of a list.
  const std::string quoted = "\"" + control.Caption() + "\"";
  switch (control.Kind()) {
    case ControlKind::TextBox:
      return "text box, text " + quoted + state + tip;
    case ControlKind::OptionButton:
      return "option button " + quoted + ", " + Flag(static_cast<const OptionButton&>(control).Checked()) + state + tip;
    case ControlKind::CheckBox:
      return "check box " + quoted + ", " + Flag(static_cast<const CheckBox&>(control).Checked()) + state + tip;
    case ControlKind::DropDown:
      return "list of " + QuotedItems(static_cast<const DropDown&>(control)) + ", chosen " + quoted + state + tip;
    case ControlKind::Label:
      return "label " + quoted;
    case ControlKind::Button:
      return "button " + quoted + (form.DefaultButton() == &control ? " (Enter presses it)" : "") + state + tip;
  }
  return {};
}

}  // namespace

std::string HeadlessRunsHelp() {
  // The same words as the README and the manual pages (docs/man/common).
  std::string text(kHeadlessHelp);
  text.push_back('\n');
  text.append(kExitCodesHelp);
  return text;
}

std::string HelpText(const Form& form, const ToolInfo& info) {
  std::string text;
  text += "Usage: " + info.executable + " [--set CONTROL=VALUE]... [--press BUTTON]...\n";
  text += "       " + info.executable + " PATH\n";
  text += info.displayName + ": " + info.summary + "\n\n";
  text += HeadlessRunsHelp() + "\n";
  text += "Controls (state after loading):\n";
  std::vector<const Control*> controls;
  for (const Control* control : form.ControlsInTabOrder()) controls.push_back(control);
  // Labels are added in a second pass, so they are listed after the controls in tab order.
  for (const auto& control : form.Controls()) {
    if (control->Kind() == ControlKind::Label) controls.push_back(control.get());
  }
  std::size_t width = 0;
  // The longest name sets the column, so the subtraction below cannot go under zero. With a
  // longest name of 10, a name of 4 gets 8 spaces and the longest gets 2.
  for (const Control* control : controls) width = std::max(width, control->Name().size());
  for (const Control* control : controls) {
    text += "  " + control->Name() + std::string(width + 2 - control->Name().size(), ' ') + Describe(form, *control) + "\n";
  }
  return text;
}

}  // namespace shell
