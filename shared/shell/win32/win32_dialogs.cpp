#include "win32_dialogs.h"

#include "platform/file_ops.h"
#include "platform/paths.h"
#include "platform/win32/wide_text.h"
#include "shared/text/path_text.h"
#include "busy_input.h"
#include "win32_window.h"

namespace shell::win32 {

namespace {

using platform::win32::Wide;

HWND OwnerOf(const Form* owner) { return owner && owner->Peer() ? static_cast<Win32Window*>(owner->Peer())->Handle() : nullptr; }

UINT IconOf(shared::MessageIcon icon) {
  switch (icon) {
    case shared::MessageIcon::Information: return MB_ICONINFORMATION;
    case shared::MessageIcon::Error: return MB_ICONERROR;
    case shared::MessageIcon::None: break;
  }
  return 0;
}

// The folder a file picker opens in, as a full path, when it exists; none leaves the dialog's
// own default. The shell parses full paths only: "disc" and "D:disc" are found from the
// current folders, as the system finds them, and "C:" (the folder of C:\list.als) is the
// drive's root.
std::optional<std::wstring> ExistingFolder(const std::string& folder) {
  if (folder.empty()) return std::nullopt;
  const std::string full = platform::FullPathOf(shared::FolderToEnter(folder, folder));
  if (!platform::FolderExists(full)) return std::nullopt;
  return Wide(full);
}

// Releases a COM interface on every way out.
template <typename I>
struct Held {
  I* pointer = nullptr;
  ~Held() {
    if (pointer) pointer->Release();
  }
  I* operator->() const { return pointer; }
};

// The system's file dialog, for an existing file (with one filter entry, opening in a folder)
// or a folder: the chosen item's file-system path, none on cancel.
std::optional<std::string> Pick(HWND owner, const PickerRequest& request, bool folder) {
  Held<IFileOpenDialog> dialog;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog.pointer)))) return std::nullopt;
  // Only an existing entry of the file system (a folder too), and the current folder left as it
  // is: the jobs find relative paths from it.
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  options |= FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_FILEMUSTEXIST | FOS_NOCHANGEDIR;
  if (folder) options |= FOS_PICKFOLDERS;
  dialog->SetOptions(options);
  if (!request.title.empty()) dialog->SetTitle(Wide(request.title).c_str());
  const std::wstring description = Wide(request.filterDescription), pattern = Wide(request.pattern);
  if (!folder) {
    const COMDLG_FILTERSPEC filter{description.c_str(), pattern.c_str()};
    dialog->SetFileTypes(1, &filter);
  }
  Held<IShellItem> start;
  if (folder) {
    // The top of the shell's folder tree, as the folder browser's: no folder chosen before is
    // remembered (the dialog would otherwise open where the user last was, even in another run).
    SHGetKnownFolderItem(FOLDERID_Desktop, KF_FLAG_DEFAULT, nullptr, IID_PPV_ARGS(&start.pointer));
  } else if (const auto opening = ExistingFolder(request.startFolder)) {
    SHCreateItemFromParsingName(opening->c_str(), nullptr, IID_PPV_ARGS(&start.pointer));
  }
  if (start.pointer) dialog->SetFolder(start.pointer);
  if (FAILED(dialog->Show(owner))) return std::nullopt;  // cancelled, or the dialog failed
  Held<IShellItem> chosen;
  if (FAILED(dialog->GetResult(&chosen.pointer))) return std::nullopt;
  wchar_t* path = nullptr;
  if (FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path))) return std::nullopt;
  std::string text = platform::win32::Narrow(path);
  CoTaskMemFree(path);
  return text;
}

}  // namespace

void Win32Dialogs::ShowMessage(const Form* owner, const shared::Message& message) {
  MessageBoxW(OwnerOf(owner), Wide(message.text).c_str(), Wide(message.title).c_str(), MB_OK | IconOf(message.icon));
}

std::optional<std::string> Win32Dialogs::PickOpenFile(const Form* owner, const PickerRequest& request) {
  return Pick(OwnerOf(owner), request, false);
}

std::optional<std::string> Win32Dialogs::PickFolder(const Form* owner, const PickerRequest& request) {
  return Pick(OwnerOf(owner), request, true);
}

void Win32Dialogs::ReportRuntimeError(const Form* owner, const std::string& title, const std::string& report) {
  MessageBoxW(OwnerOf(owner), Wide(report).c_str(), Wide(title).c_str(), MB_OK | MB_ICONERROR);
}

void Win32Dialogs::DoEvents() { PumpMessages(); }

}  // namespace shell::win32
