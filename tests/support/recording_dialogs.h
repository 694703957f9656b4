#pragma once
// Dialogs for window tests: records every message, picker call and run-time error report,
// answers pickers with scripted paths, and records the tool's ending instead of exiting.
// With each message and report it notes which of the window's controls were disabled then, so
// a test can show that a button stays disabled while its job runs.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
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

  void ShowMessage(QWidget* owner, const shared::Message& message) override;
  std::optional<QString> PickOpenFile(QWidget*, const QString& title, const QString& startFolder, const QString& filterDescription,
                                      const QString& pattern) override;
  std::optional<QString> PickFolder(QWidget*, const QString& title, bool newStyle) override;
  void ReportRuntimeError(QWidget* owner, const QString& title, const QString& report) override;

  // The run ended the tool with exit code 1 after exactly one run-time error report, which
  // begins with `start` ("Tool: Run-time error '76': Path not found").
  ::testing::AssertionResult EndedWithOneReport(const QString& start) const;

  std::vector<shared::Message> messages;
  std::vector<QStringList> disabledAtMessage;  // per message: the names of the owner window's disabled controls
  std::vector<PickerCall> pickerCalls;
  std::optional<QString> nextPick;  // none: the picker is cancelled
  std::vector<QString> reports;     // "TITLE: REPORT"
  std::vector<QStringList> disabledAtReport;  // per report, as disabledAtMessage
  std::optional<int> endedWith;     // exit code once the tool ended
};

}  // namespace testing_support
