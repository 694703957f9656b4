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

// Runs a dialog modal to the window. A dialog a busy job shows has the normal cursor: it takes
// input as always.
int Shown(QDialog& dialog) {
  const bool busy = QGuiApplication::overrideCursor() != nullptr;
  if (busy) QGuiApplication::restoreOverrideCursor();
  const int result = dialog.exec();
  if (busy) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  return result;
}

std::optional<std::string> Chosen(QFileDialog& dialog) {
  if (Shown(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(dialog.selectedFiles().front()).toStdString();
}

}  // namespace

void QtDialogs::ShowMessage(const Form* owner, const shared::Message& message) {
  QMessageBox box(IconOf(message.icon), Text(message.title), Text(message.text), QMessageBox::Ok, WidgetOf(owner));
  Shown(box);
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
  Shown(box);
}

void QtDialogs::DoEvents() { PumpEvents(); }

}  // namespace shell::qt
