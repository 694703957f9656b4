#pragma once
// Services for window tests: records every message, picker call, run-time error report and
// program start, answers pickers with scripted paths, runs a test's hook at DoEvents, and
// records the tool's ending instead of exiting. With each message and report it notes which
// of the window's controls were disabled then, so a test can show that a button stays disabled
// while its job runs.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shared/shell/services.h"

namespace testing_support {

struct ProgramStart {
  platform::ProgramCall call;
  std::string folder;
};

class RecordingDialogs : public shell::Services {
 public:
  // Installs a fresh recorder as the current services and as the tool's ending.
  static RecordingDialogs& Install();

  void ShowMessage(const shell::Form* owner, const shared::Message& message) override;
  std::optional<std::string> PickOpenFile(const shell::Form* owner, const shell::PickerRequest& request) override;
  std::optional<std::string> PickFolder(const shell::Form* owner, const shell::PickerRequest& request) override;
  void ReportRuntimeError(const shell::Form* owner, const std::string& title, const std::string& report) override;
  void DoEvents() override;
  bool StartProgram(const platform::ProgramCall& call, const std::string& folder) override;

  // The run ended the tool with exit code 1 after exactly one run-time error report, which
  // begins with `start` ("Tool: Run-time error '76': Path not found").
  ::testing::AssertionResult EndedWithOneReport(const std::string& start) const;

  std::vector<shared::Message> messages;
  std::vector<std::vector<std::string>> disabledAtMessage;  // per message: the names of the window's disabled controls
  std::vector<shell::PickerRequest> pickerCalls;
  std::optional<std::string> nextPick;  // none: the picker is cancelled
  std::vector<std::string> reports;     // "TITLE: REPORT"
  std::vector<std::vector<std::string>> disabledAtReport;  // per report, as disabledAtMessage
  std::optional<int> endedWith;         // exit code once the tool ended
  std::vector<ProgramStart> starts;
  bool startsSucceed = true;
  int doEvents = 0;
  std::function<void()> atDoEvents;     // runs at each DoEvents, as pending events would
  std::function<void()> atReport;       // runs while a run-time error report shows
};

// Whether `names` holds `name`.
bool Holds(const std::vector<std::string>& names, const std::string& name);

}  // namespace testing_support
