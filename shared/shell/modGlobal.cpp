/*
 * Routes file and folder picks through CurrentDialogs() and turns a cancel into the path that was
 * passed in, so BindBrowse can write a picker's result into its box without checking for one.
 */
#include "modGlobal.h"

#include "dialogs.h"
#include "form.h"

namespace shell {

QString ShowOpenFile(QWidget* owner, const QString& path, const QString& title, const QString& filter) {
  const QString description = filter.isEmpty() ? QStringLiteral("All Files (*.*)") : filter;
  const qsizetype open = description.indexOf('('), close = description.indexOf(')');
  // "ALS Files (*.als)" gives "*.als"; a description without a closed pair of parentheses falls
  // back to "*.*".
  const QString pattern = open >= 0 && close > open ? description.mid(open + 1, close - open - 1) : QStringLiteral("*.*");
  const QString folder = QString::fromStdString(shared::FolderOf(path.toStdString()));
  const auto chosen = CurrentDialogs().PickOpenFile(owner, title, folder, description, pattern);
  return chosen ? *chosen : path;
}

QString BrowseForFolderPath(QWidget* owner, const QString& path, const QString& title, bool newStyle) {
  const auto chosen = CurrentDialogs().PickFolder(owner, title, newStyle);
  return chosen ? *chosen : path;
}

void BindBrowse(QPushButton* button, QLineEdit* box, std::function<QString(const QString&)> picker) {
  OnClick(button, [box, picker] {
    box->setText(picker(box->text()));
    // A box that already has the focus gets no new focus event, so its text is selected here.
    if (box->hasFocus()) {
      if (box->property(kSelectsOnFocus).toBool()) box->selectAll();
    } else {
      box->setFocus(Qt::OtherFocusReason);
    }
  });
}

}  // namespace shell
