#pragma once
// The pickers and path routines the windowed tools build in, and the browse pattern that ties
// a "..." button, a picker and a text box together.

#include <functional>
#include <string>

#include "form.h"
#include "shared/text/path_text.h"

namespace shell {

// Lets the user choose an existing file. filter is a description ending with a pattern in
// parentheses ("ALS Files (*.als)"; empty means "All Files (*.*)"); the dialog offers exactly
// that one entry and opens in FolderOf(path). Returns the chosen file's full path, or path
// unchanged on cancel.
std::string ShowOpenFile(const Form* owner, const std::string& path, const std::string& title, const std::string& filter);

// Lets the user choose a folder; newStyle offers to make a new one. Returns the folder's
// path, or path unchanged on cancel.
std::string BrowseForFolderPath(const Form* owner, const std::string& path, const std::string& title, bool newStyle);

// The browse pattern: the button's click puts picker(box text) into the box and gives the box
// the focus (which selects its text where the box selects on focus).
void BindBrowse(Button* button, TextBox* box, std::function<std::string(const std::string&)> picker);

}  // namespace shell
