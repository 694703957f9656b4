#pragma once
// The command line of a windowed tool. A path alone (a file dropped on the program, "Open with",
// a desktop entry's %f) opens the window with it, as a drop on the window puts it.
//
// Headless runs for scripts: "--set CONTROL=VALUE" and "--press BUTTON", any number, applied in
// order after the window's Load handler, without showing the window or loading any toolkit. A
// run does only what a user could do in the window: it types into an enabled text box,
// chooses an enabled option button (never clears one: a user clears it only by choosing
// another), clicks an enabled check box to the asked state, chooses an item of an enabled list,
// presses an enabled button, all while the window is enabled.

#include <optional>
#include <string>
#include <vector>

namespace shell {

class Form;
class ConsoleServices;
struct ToolInfo;

// Exit codes of a headless run (a run-time error ends the tool with 1).
inline constexpr int kExitMistakeInOptions = 2;
inline constexpr int kExitFailureShown = 3;  // every step ran, but a message reported a failure

struct ScriptStep {
  enum class Kind { Set, Press } kind;
  std::string control;
  std::string value;
};

struct Script {
  bool help = false;
  std::vector<ScriptStep> steps;
  // Arguments that are no option: the window opens with the first, as a drop of these items
  // puts it (never beside --set, --press or --help).
  std::vector<std::string> paths;
  bool Headless() const { return help || !steps.empty(); }
};

// Reads the command line after the program name. A malformed option, or a path beside options,
// gives an error text.
std::optional<Script> ParseScript(const std::vector<std::string>& args, std::string* error);

// Checks a step against the loaded window without running anything: the control exists, takes
// this kind of step and can take the value.
bool CheckStep(const Form& form, const ScriptStep& step, std::string* error);

// Applies one step to the window as the user's doing. A step that fails CheckStep, or whose
// control (or window) is disabled when the step comes, gives an error text and changes nothing.
bool ApplyStep(Form& form, const ScriptStep& step, std::string* error);

// Runs a script's steps on the loaded window: every step is checked before the first runs,
// then each is applied in order. The exit code: 0, kExitMistakeInOptions (with the mistake on
// standard error), or kExitFailureShown when the console showed a failure.
int RunScript(Form& form, const Script& script, const ToolInfo& info, const ConsoleServices& console);

// The paragraphs of --help that every tool shares: what a headless run does and its exit codes.
std::string HeadlessRunsHelp();

// The --help text: usage, HeadlessRunsHelp and the window's controls with their kinds,
// captions and states.
std::string HelpText(const Form& form, const ToolInfo& info);

}  // namespace shell
