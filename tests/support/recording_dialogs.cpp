/*
 * Stands in for the shell's dialogs in tests: each request is appended to a list the test reads
 * afterwards, and the answer comes from fields the test sets beforehand. Install puts a fresh
 * recorder in place, and EndedWithOneReport then judges the run from the recorded reports and exit
 * code.
 */
#include "recording_dialogs.h"

#include <algorithm>

#include "shared/shell/form.h"
#include "shared/shell/guard.h"

namespace testing_support {

namespace {

// The controls of the owner's window that a user could not use at this moment (disabled on
// their own or with the whole window).
std::vector<std::string> DisabledControls(const shell::Form* owner) {
  std::vector<std::string> disabled;
  // A message without an owner still yields an empty entry, so the list keeps one entry per
  // message or report.
  if (!owner) return disabled;
  for (const auto& control : owner->Controls()) {
    // A disabled window makes every control count as disabled, whatever its own state.
    if (!control->Enabled() || !owner->Enabled()) disabled.push_back(control->Name());
  }
  return disabled;
}

}  // namespace

bool Holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

RecordingDialogs& RecordingDialogs::Install() {
  auto owned = std::make_unique<RecordingDialogs>();
  // Taken before the move below, which leaves owned empty; the services then own the recorder, and
  // the returned reference does not keep it alive.
  RecordingDialogs& recorder = *owned;
  shell::SetServices(std::move(owned));
  shell::SetToolEnding([&recorder](int code) { recorder.endedWith = code; });
  return recorder;
}

void RecordingDialogs::ShowMessage(const shell::Form* owner, const shared::Message& message) {
  messages.push_back(message);
  disabledAtMessage.push_back(DisabledControls(owner));
}

std::optional<std::string> RecordingDialogs::PickOpenFile(const shell::Form*, const shell::PickerRequest& request) {
  pickerCalls.push_back(request);
  // One scripted path answers one picker. Taking it resets nextPick, so a further picker counts as
  // cancelled until the test sets another.
  return std::exchange(nextPick, std::nullopt);
}

std::optional<std::string> RecordingDialogs::PickFolder(const shell::Form*, const shell::PickerRequest& request) {
  pickerCalls.push_back(request);
  return std::exchange(nextPick, std::nullopt);
}

void RecordingDialogs::ReportRuntimeError(const shell::Form* owner, const std::string& title, const std::string& report) {
  reports.push_back(title + ": " + report);
  disabledAtReport.push_back(DisabledControls(owner));
  // Runs last, so the hook already finds this report and its disabled controls recorded.
  if (atReport) atReport();
}

void RecordingDialogs::DoEvents() {
  ++doEvents;
  if (atDoEvents) atDoEvents();
}

bool RecordingDialogs::StartProgram(const platform::ProgramCall& call, const std::string& folder) {
  // The start is recorded even when startsSucceed makes it fail.
  starts.push_back({call, folder});
  return startsSucceed;
}

::testing::AssertionResult RecordingDialogs::EndedWithOneReport(const std::string& start) const {
  if (reports.size() != 1) {
    auto failure = ::testing::AssertionFailure() << reports.size() << " run-time error reports";
    for (const std::string& report : reports) failure << "\n  " << report;
    return failure;
  }
  if (!reports[0].starts_with(start)) return ::testing::AssertionFailure() << "the report is \"" << reports[0] << "\"";
  // An empty endedWith also differs from 1, so a tool that never ended lands here and the message
  // tells the two cases apart.
  if (endedWith != 1) {
    return ::testing::AssertionFailure() << "the tool " << (endedWith ? "ended with exit code " + std::to_string(*endedWith) : "did not end");
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support
