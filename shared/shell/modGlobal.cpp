/*
 * Fills in picker requests for the current services and falls back to the caller's path when no
 * choice comes back, so callers can store the result without testing for a cancel.
 */
#include "modGlobal.h"

#include "services.h"

namespace shell {

std::string ShowOpenFile(const Form* owner, const std::string& path, const std::string& title, const std::string& filter) {
  PickerRequest request;
  request.title = title;
  request.filterDescription = filter.empty() ? "All Files (*.*)" : filter;
  const std::size_t open = request.filterDescription.find('('), close = request.filterDescription.find(')');
  // For "ALS Files (*.als)" the parentheses are at 10 and 16, so 5 characters from 11 give
  // "*.als".
  request.pattern = open != std::string::npos && close != std::string::npos && close > open
                        ? request.filterDescription.substr(open + 1, close - open - 1)
                        : "*.*";
  request.startFolder = shared::FolderOf(path);
  return CurrentServices().PickOpenFile(owner, request).value_or(path);
}

std::string BrowseForFolderPath(const Form* owner, const std::string& path, const std::string& title, bool newStyle) {
  PickerRequest request;
  request.title = title;
  request.newStyle = newStyle;
  return CurrentServices().PickFolder(owner, request).value_or(path);
}

void BindBrowse(Button* button, TextBox* box, std::function<std::string(const std::string&)> picker) {
  // The handler keeps the bare box pointer, so the box must live as long as the button can be
  // clicked.
  button->OnClick([box, picker = std::move(picker)] {
    box->SetText(picker(box->Text()));
    box->SetFocus();
  });
}

}  // namespace shell
