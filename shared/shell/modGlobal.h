#pragma once
// The pickers and path routines the windowed tools build in, and the browse pattern that ties
// a "..." button, a picker and a text box together.

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <functional>

#include "shared/text/path_text.h"

namespace shell {

// Lets the user choose an existing file. filter is a description ending with a pattern in
// parentheses ("ALS Files (*.als)"; empty means "All Files (*.*)"); the dialog offers exactly
// that one entry and opens in FolderOf(path). Returns the chosen file's full path, or path
// unchanged on cancel.
QString ShowOpenFile(QWidget* owner, const QString& path, const QString& title, const QString& filter);

// Lets the user choose a folder; newStyle offers to make a new one. Returns the folder's
// path, or path unchanged on cancel.
QString BrowseForFolderPath(QWidget* owner, const QString& path, const QString& title, bool newStyle);

// The browse pattern: the button's click puts picker(box text) into the box and gives the box
// the focus (which selects its text where the box selects on focus).
void BindBrowse(QPushButton* button, QLineEdit* box, std::function<QString(const QString&)> picker);

}  // namespace shell
