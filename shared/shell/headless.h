#pragma once
// Headless runs for scripts: "--set CONTROL=VALUE" and "--press BUTTON", any number, applied in
// order after the window's Load handler, without showing the window. A run does only what a
// user could do in the window.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace shell {

class Form;
struct ToolInfo;

// Exit codes of a headless run (a run-time error ends the tool with 1).
inline constexpr int kExitMistakeInOptions = 2;
inline constexpr int kExitFailureShown = 3;  // every step ran, but a message reported a failure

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

// Checks a step against the loaded window without running anything: the control exists, takes
// this kind of step and can take the value (an option button is only chosen, never cleared).
bool CheckStep(const Form& form, const ScriptStep& step, QString* error);

// Applies one step to the window. A step that fails CheckStep, or whose control (or window) is
// disabled when the step comes, gives an error text and changes nothing.
bool ApplyStep(Form& form, const ScriptStep& step, QString* error);

// The paragraphs of --help that every tool shares: what a headless run does and its exit codes.
QString HeadlessRunsHelp();

// The --help text: usage, HeadlessRunsHelp and the window's controls with their kinds,
// captions and states.
QString HelpText(const Form& form, const ToolInfo& info);

}  // namespace shell
