/*
 * Stands in for the tool's dialogs: each call is recorded and returns at once, with pickers
 * answering from nextPick. Install() hands the recorder to the shell and keeps a reference through
 * which the test sets answers and reads records. The tool's ending is recorded as an exit code in
 * the same object, so EndedWithOneReport() can judge the report and the ending together.
 */
#include "recording_dialogs.h"

#include <QWidget>

#include "shared/shell/guard.h"

namespace testing_support {

namespace {

// The controls of the owner's window that a user could not use at this moment (disabled on
// their own or with the whole window).
QStringList DisabledControls(QWidget* owner) {
  QStringList disabled;
  if (!owner) return disabled;
  // window() goes up to the top-level window, whichever control is the owner. Controls without an
  // object name are left out, as a test could not tell them apart.
  for (const QWidget* control : owner->window()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!control->objectName().isEmpty() && !control->isEnabled()) disabled << control->objectName();
  }
  return disabled;
}

}  // namespace

RecordingDialogs& RecordingDialogs::Install() {
  auto owned = std::make_unique<RecordingDialogs>();
  // Taken before the move, which leaves `owned` empty. The ending callback uses the same
  // reference, so the recorder must outlive it.
  RecordingDialogs& recorder = *owned;
  shell::SetDialogs(std::move(owned));
  shell::SetToolEnding([&recorder](int code) { recorder.endedWith = code; });
  return recorder;
}

void RecordingDialogs::ShowMessage(QWidget* owner, const shared::Message& message) {
  messages.push_back(message);
  // Taken while the call is running, and pushed in step with the message, so equal indexes in the
  // two lists belong together.
  disabledAtMessage.push_back(DisabledControls(owner));
}

std::optional<QString> RecordingDialogs::PickOpenFile(QWidget*, const QString& title, const QString& startFolder,
                                                      const QString& filterDescription, const QString& pattern) {
  pickerCalls.push_back({title, startFolder, filterDescription, pattern, false});
  // An answer serves one call only; a further picker without a new nextPick returns none, like a
  // cancelled dialog.
  return std::exchange(nextPick, std::nullopt);
}

std::optional<QString> RecordingDialogs::PickFolder(QWidget*, const QString& title, bool newStyle) {
  pickerCalls.push_back({title, {}, {}, {}, newStyle});
  return std::exchange(nextPick, std::nullopt);
}

void RecordingDialogs::ReportRuntimeError(QWidget* owner, const QString& title, const QString& report) {
  // Title and report are joined, so the start given to EndedWithOneReport() begins with the title.
  reports.push_back(title + ": " + report);
  disabledAtReport.push_back(DisabledControls(owner));
}

::testing::AssertionResult RecordingDialogs::EndedWithOneReport(const QString& start) const {
  if (reports.size() != 1) {
    auto failure = ::testing::AssertionFailure() << reports.size() << " run-time error reports";
    for (const QString& report : reports) failure << "\n  " << report.toStdString();
    return failure;
  }
  if (!reports[0].startsWith(start)) return ::testing::AssertionFailure() << "the report is \"" << reports[0].toStdString() << "\"";
  // An empty endedWith also differs from 1, so a tool that did not end fails here too.
  if (endedWith != 1) {
    return ::testing::AssertionFailure() << "the tool " << (endedWith ? "ended with exit code " + std::to_string(*endedWith) : "did not end");
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support
