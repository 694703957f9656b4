#include "recording_dialogs.h"

#include "shared/shell/guard.h"

namespace testing_support {

RecordingDialogs& RecordingDialogs::Install() {
  auto owned = std::make_unique<RecordingDialogs>();
  RecordingDialogs& recorder = *owned;
  shell::SetDialogs(std::move(owned));
  shell::SetToolEnding([&recorder](int code) { recorder.endedWith = code; });
  return recorder;
}

std::optional<QString> RecordingDialogs::PickOpenFile(QWidget*, const QString& title, const QString& startFolder,
                                                      const QString& filterDescription, const QString& pattern) {
  pickerCalls.push_back({title, startFolder, filterDescription, pattern, false});
  return std::exchange(nextPick, std::nullopt);
}

std::optional<QString> RecordingDialogs::PickFolder(QWidget*, const QString& title, bool newStyle) {
  pickerCalls.push_back({title, {}, {}, {}, newStyle});
  return std::exchange(nextPick, std::nullopt);
}

void RecordingDialogs::ReportRuntimeError(QWidget*, const QString& title, const QString& report) {
  reports.push_back(title + ": " + report);
}

}  // namespace testing_support
