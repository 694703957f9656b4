#include "qt_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

#include "qt_window.h"

namespace shell::qt {

namespace {

QWidget* WidgetOf(const Form* owner) {
  return owner && owner->Peer() ? static_cast<QtWindow*>(owner->Peer()) : nullptr;
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

QMessageBox::Icon IconOf(shared::MessageIcon icon) {
  switch (icon) {
    case shared::MessageIcon::Information: return QMessageBox::Information;
    case shared::MessageIcon::Error: return QMessageBox::Critical;
    case shared::MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

std::optional<std::string> Chosen(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(dialog.selectedFiles().front()).toStdString();
}

}  // namespace

void QtDialogs::ShowMessage(const Form* owner, const shared::Message& message) {
  QMessageBox box(IconOf(message.icon), Text(message.title), Text(message.text), QMessageBox::Ok, WidgetOf(owner));
  box.exec();
}

std::optional<std::string> QtDialogs::PickOpenFile(const Form* owner, const PickerRequest& request) {
  QFileDialog dialog(WidgetOf(owner), Text(request.title));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(Text(request.filterDescription));  // one entry; Qt takes the pattern from the parentheses
  const QString folder = Text(request.startFolder);
  if (!folder.isEmpty() && QDir(folder).exists()) dialog.setDirectory(folder);
  return Chosen(dialog);
}

std::optional<std::string> QtDialogs::PickFolder(const Form* owner, const PickerRequest& request) {
  QFileDialog dialog(WidgetOf(owner), Text(request.title));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  if (!request.newStyle) dialog.setOption(QFileDialog::ReadOnly);  // no "new folder" button
  dialog.setDirectory(QDir::rootPath());
  return Chosen(dialog);
}

void QtDialogs::ReportRuntimeError(const Form* owner, const std::string& title, const std::string& report) {
  QMessageBox box(QMessageBox::Critical, Text(title), Text(report), QMessageBox::Ok, WidgetOf(owner));
  box.exec();
}

void QtDialogs::DoEvents() { QApplication::processEvents(); }

}  // namespace shell::qt
