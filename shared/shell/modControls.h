#pragma once
// The start-up routine of every windowed tool: creates the main window frmMain, runs its Load
// handler and shows it through the window backend, or runs a headless script without one.

#include <functional>
#include <memory>
#include <string>

#include "form.h"

namespace shell {

struct ToolInfo {
  std::string executable;   // "stackbind"
  std::string displayName;  // "Stackbind": titles the tool's message boxes
  std::string summary;      // one line for --help
};

using FormFactory = std::function<std::unique_ptr<Form>()>;

// Returns the tool's exit code.
int Main(int argc, char** argv, const ToolInfo& info, const FormFactory& createForm);

}  // namespace shell
