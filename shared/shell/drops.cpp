#include "drops.h"

#include "form.h"
#include "platform/file_ops.h"
#include "platform/runtime_error.h"
#include "shared/text/path_text.h"

namespace shell {

namespace {

enum class Found { Nothing, File, Folder };

Found WhatIsAt(const std::string& path) {
  try {
    if (platform::FolderExists(path)) return Found::Folder;
    return platform::EntryExists(path) ? Found::File : Found::Nothing;
  } catch (const platform::RuntimeError&) {
    // A look that fails (a drive that is not there, a folder that may not be read) fills no
    // box wrongly: the path goes in as it stands, and the job says what it finds there.
    return Found::Nothing;
  }
}

// The folder a file lies in, fit to be entered: "C:\list.als" gives "C:\", "/list.als" "/".
std::string FolderHolding(const std::string& file) { return shared::FolderToEnter(shared::FolderOf(file), file); }

}  // namespace

std::optional<std::string> DroppedText(PathBox kind, const std::string& path) {
  if (kind == PathBox::None || path.empty()) return std::nullopt;
  const Found found = WhatIsAt(path);
  switch (kind) {
    case PathBox::File:
      if (found == Found::Folder) return std::nullopt;
      return path;
    case PathBox::Folder:
      return found == Found::File ? FolderHolding(path) : path;
    case PathBox::FolderPrefix:
      return shared::AddBackslash(found == Found::File ? FolderHolding(path) : path);
    case PathBox::FileOrFolder:
      return path;
    case PathBox::None:
      break;
  }
  return std::nullopt;
}

std::optional<Form::DropInto> Form::DropTarget(Control* under, const std::vector<std::string>& paths) const {
  if (!enabled_ || handlersRunning_ > 0 || paths.empty()) return std::nullopt;
  const auto pathBox = [](Control* control) {
    return control && control->Kind() == ControlKind::TextBox && static_cast<TextBox*>(control)->PathKind() != PathBox::None
               ? static_cast<TextBox*>(control)
               : nullptr;
  };
  const auto takes = [&](TextBox* box) -> std::optional<DropInto> {
    if (!box || !box->CanTakeFocus()) return std::nullopt;
    std::optional<std::string> text = DroppedText(box->PathKind(), paths.front());
    if (!text) return std::nullopt;
    return DropInto{box, std::move(*text)};
  };
  if (TextBox* box = pathBox(under)) return takes(box);
  for (Control* control : ControlsInTabOrder()) {
    if (std::optional<DropInto> into = takes(pathBox(control))) return into;
  }
  return std::nullopt;
}

bool Form::DropWouldBeTaken(Control* under, const std::vector<std::string>& paths) { return DropTarget(under, paths).has_value(); }

bool Form::Dropped(Control* under, const std::vector<std::string>& paths) {
  std::optional<DropInto> into = DropTarget(under, paths);
  if (!into) return false;
  into->box->SetText(std::move(into->text));
  MoveFocus(into->box, FocusCause::Code);  // as the browse pattern gives it the focus
  return true;
}

}  // namespace shell
