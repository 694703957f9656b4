#pragma once
// The start-up routine of every windowed tool: prepares the application, creates the main
// window frmMain, runs its Load handler and shows it, or runs a headless script instead.

#include <QString>
#include <functional>
#include <memory>

#include "form.h"

namespace shell {

struct ToolInfo {
  QString executable;   // "stackbind"
  QString displayName;  // "Stackbind": titles the tool's message boxes
  QString summary;      // one line for --help
};

using FormFactory = std::function<std::unique_ptr<Form>()>;

// Returns the tool's exit code.
int Main(int argc, char** argv, const ToolInfo& info, const FormFactory& createForm);

// The look every tool shares: style and font sized so captions fit the tools' small controls,
// and the window icon every window takes.
void ApplyLook();

}  // namespace shell
