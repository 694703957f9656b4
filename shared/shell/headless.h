#pragma once
// Headless runs for scripts: "--set CONTROL=VALUE" and "--press BUTTON", any number, applied in
// order after the window's Load handler, without showing the window.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace shell {

class Form;
struct ToolInfo;

struct ScriptStep {
  enum class Kind { Set, Press } kind;
  QString control;
  QString value;
};

struct Script {
  bool help = false;
  std::vector<ScriptStep> steps;
  bool Headless() const { return help || !steps.empty(); }
};

// Reads the command line after the program name. A malformed option gives an error text.
std::optional<Script> ParseScript(const QStringList& args, QString* error);

// Applies one step to the window. A step that names no such control, a value the control
// cannot take, or a press on a disabled button gives an error text and changes nothing.
bool ApplyStep(Form& form, const ScriptStep& step, QString* error);

// The --help text: usage and the window's controls with their kinds, captions and states.
QString HelpText(const Form& form, const ToolInfo& info);

}  // namespace shell
