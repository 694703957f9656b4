#pragma once
// Everything modal a windowed tool shows: message boxes, the two pickers and the run-time error
// report. One implementation draws real dialogs, one answers them on the console for headless
// runs, and tests install their own.

#include <QString>
#include <memory>
#include <optional>

#include "shared/job_ui.h"

class QWidget;

namespace shell {

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual void ShowMessage(QWidget* owner, const shared::Message& message) = 0;
  // An existing file chosen with one filter entry (description, pattern), starting in
  // startFolder; none on cancel.
  virtual std::optional<QString> PickOpenFile(QWidget* owner, const QString& title, const QString& startFolder,
                                              const QString& filterDescription, const QString& pattern) = 0;
  // A folder of the file system; none on cancel. newStyle offers to make a new folder.
  virtual std::optional<QString> PickFolder(QWidget* owner, const QString& title, bool newStyle) = 0;
  // Shows the report of a failure no job checks; the tool then ends.
  virtual void ReportRuntimeError(QWidget* owner, const QString& title, const QString& report) = 0;
};

// Real dialogs on the desktop.
std::unique_ptr<Dialogs> MakeWindowDialogs();

// Headless runs: messages and reports go to standard error as "TITLE: TEXT" and are answered
// OK; pickers return as if cancelled. Remembers whether a message reported a failure.
class ConsoleDialogs : public Dialogs {
 public:
  void ShowMessage(QWidget* owner, const shared::Message& message) override;
  std::optional<QString> PickOpenFile(QWidget* owner, const QString& title, const QString& startFolder,
                                      const QString& filterDescription, const QString& pattern) override;
  std::optional<QString> PickFolder(QWidget* owner, const QString& title, bool newStyle) override;
  void ReportRuntimeError(QWidget* owner, const QString& title, const QString& report) override;

  bool FailureShown() const { return failureShown_; }

 private:
  bool failureShown_ = false;
};

// The dialogs in use (real ones until replaced).
Dialogs& CurrentDialogs();
void SetDialogs(std::unique_ptr<Dialogs> dialogs);

}  // namespace shell
