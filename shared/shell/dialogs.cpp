/*
 * Shows a tool's messages, file and folder pickers and run-time error reports, either as Qt
 * dialogs or as lines on standard error. Callers reach the implementation in use through
 * CurrentDialogs(), which reads one process-wide slot, and SetDialogs() refills that slot. A
 * headless run therefore has to install its ConsoleDialogs before the first message, or a real
 * dialog would open.
 */
#include "dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <cstdio>

#include "platform/paths.h"

namespace shell {

namespace {

QMessageBox::Icon IconOf(shared::MessageIcon icon) {
  switch (icon) {
    case shared::MessageIcon::Information: return QMessageBox::Information;
    case shared::MessageIcon::Error: return QMessageBox::Critical;
    case shared::MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

class WindowDialogs : public Dialogs {
 public:
  void ShowMessage(QWidget* owner, const shared::Message& message) override {
    QMessageBox box(IconOf(message.icon), QString::fromStdString(message.title), QString::fromStdString(message.text),
                    QMessageBox::Ok, owner);
    box.exec();
  }

  std::optional<QString> PickOpenFile(QWidget* owner, const QString& title, const QString& startFolder,
                                      const QString& filterDescription, const QString&) override {
    QFileDialog dialog(owner, title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(filterDescription);  // one entry; Qt takes the pattern from the parentheses
    // An empty start folder stays empty and skips the lookup. One that does not exist after
    // resolving is ignored, so the dialog opens where Qt would start it.
    const QString folder = startFolder.isEmpty() ? QString() : QString::fromStdString(platform::Resolve(startFolder.toStdString()).string());
    if (!folder.isEmpty() && QDir(folder).exists()) dialog.setDirectory(folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // Qt hands paths back with forward slashes, so on Windows C:/data/a.bin becomes C:\data\a.bin
    // here.
    return QDir::toNativeSeparators(dialog.selectedFiles().front());
  }

  std::optional<QString> PickFolder(QWidget* owner, const QString& title, bool newStyle) override {
    QFileDialog dialog(owner, title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!newStyle) dialog.setOption(QFileDialog::ReadOnly);  // no "new folder" button
    dialog.setDirectory(QDir::rootPath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().front());
  }

  void ReportRuntimeError(QWidget* owner, const QString& title, const QString& report) override {
    QMessageBox box(QMessageBox::Critical, title, report, QMessageBox::Ok, owner);
    box.exec();
  }
};

std::unique_ptr<Dialogs>& Slot() {
  static std::unique_ptr<Dialogs> dialogs;
  return dialogs;
}

}  // namespace

std::unique_ptr<Dialogs> MakeWindowDialogs() { return std::make_unique<WindowDialogs>(); }

void ConsoleDialogs::ShowMessage(QWidget*, const shared::Message& message) {
  std::fprintf(stderr, "%s: %s\n", message.title.c_str(), message.text.c_str());
  std::fflush(stderr);
  // Sticky: a later Success does not clear it. Failure is also the default kind, so a message that
  // sets none counts as one.
  if (message.kind == shared::MessageKind::Failure) failureShown_ = true;
}

std::optional<QString> ConsoleDialogs::PickOpenFile(QWidget*, const QString&, const QString&, const QString&, const QString&) {
  return std::nullopt;
}

std::optional<QString> ConsoleDialogs::PickFolder(QWidget*, const QString&, bool) { return std::nullopt; }

// Leaves failureShown_ alone: Guard() follows this report with EndTool(1), which carries the exit
// code.
void ConsoleDialogs::ReportRuntimeError(QWidget*, const QString& title, const QString& report) {
  std::fprintf(stderr, "%s: %s\n", title.toLocal8Bit().constData(), report.toLocal8Bit().constData());
  std::fflush(stderr);
}

// Window dialogs are made only when a call finds the slot empty. The reference is good until the
// next SetDialogs(), which destroys the object behind it.
Dialogs& CurrentDialogs() {
  auto& dialogs = Slot();
  if (!dialogs) dialogs = MakeWindowDialogs();
  return *dialogs;
}

// Null is allowed: the next CurrentDialogs() then makes window dialogs again.
void SetDialogs(std::unique_ptr<Dialogs> dialogs) { Slot() = std::move(dialogs); }

}  // namespace shell
