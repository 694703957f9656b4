#pragma once
// Dialogs for window tests: records every message, picker call and run-time error report,
// answers pickers with scripted paths, and records the tool's ending instead of exiting.

#include <QString>
#include <optional>
#include <vector>

#include "shared/shell/dialogs.h"

namespace testing_support {

struct PickerCall {
  QString title, startFolder, filterDescription, pattern;
  bool newStyle = false;
};

class RecordingDialogs : public shell::Dialogs {
 public:
  // Installs a fresh recorder as the current dialogs and as the tool's ending.
  static RecordingDialogs& Install();

  void ShowMessage(QWidget*, const shared::Message& message) override { messages.push_back(message); }
  std::optional<QString> PickOpenFile(QWidget*, const QString& title, const QString& startFolder, const QString& filterDescription,
                                      const QString& pattern) override;
  std::optional<QString> PickFolder(QWidget*, const QString& title, bool newStyle) override;
  void ReportRuntimeError(QWidget*, const QString& title, const QString& report) override;

  std::vector<shared::Message> messages;
  std::vector<PickerCall> pickerCalls;
  std::optional<QString> nextPick;  // none: the picker is cancelled
  std::vector<QString> reports;     // "TITLE: REPORT"
  std::optional<int> endedWith;     // exit code once the tool ended
};

}  // namespace testing_support
