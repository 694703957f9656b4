#pragma once
// Every event handler runs inside Guard: a failure no job checks (a run-time error, an
// overflow, any unexpected exception) shows the run-time error report titled with the tool's
// display name, then ends the tool with a non-zero exit code and no clean-up.

#include <functional>
#include <string>

namespace shell {

class Form;

// The display name that titles the tool's message boxes and its run-time error report.
void SetDisplayName(const std::string& name);
const std::string& DisplayName();

// Ends the whole tool at once with the exit code. Tests replace the ending with one that
// records the code and returns, so the handler simply stops.
void EndTool(int exitCode);
void SetToolEnding(std::function<void(int)> ending);

// Runs a handler; reports and ends the tool on failure. Returns false when it failed.
// `beforeReport` runs once a failure is caught, before the report shows (the window shows that
// its job failed).
bool Guard(const Form* owner, const std::function<void()>& handler, const std::function<void()>& beforeReport = {});

}  // namespace shell
