// Paths on Windows are the system's own: drive letters are the real drives, and the current
// drive and each drive's current folder are kept where every Windows program keeps them (the
// process's current folder, and the "=X:" environment entries of the drives left behind, which
// GetFullPathName reads for "X:name").
#include "platform/paths.h"

#include <cctype>
#include <string>

#include "full_path.h"
#include "platform/paths_common.h"
#include "platform/runtime_error.h"
#include "win32_error.h"
#include "windows_api.h"

namespace platform {

namespace win32 {

std::string CurrentFolderText() {
  std::string folder(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetCurrentDirectoryA(static_cast<DWORD>(folder.size()), folder.data());
    if (length == 0) ThrowLastError("current folder");
    if (length < folder.size()) {
      folder.resize(length);
      return folder;
    }
    folder.resize(length);  // the size asked for, its closing NUL included
  }
}

std::string FullPath(std::string_view text) {
  if (text.empty()) return CurrentFolderText();
  const std::string input(text);
  std::string full(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetFullPathNameA(input.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return input;
    if (length < full.size()) {
      full.resize(length);
      return full;
    }
    full.resize(length);
  }
}

std::string ParentOf(const std::string& fullPath) {
  std::string_view named = fullPath;
  while (!named.empty() && IsSeparator(named.back())) named.remove_suffix(1);  // "C:\a\b\" names the folder b
  const std::size_t cut = LastSeparatorAt(named);
  if (cut == std::string_view::npos) return fullPath;
  // Keep the separator of a root ("C:\"), drop any other.
  const bool root = cut == 2 && fullPath[1] == ':';
  return fullPath.substr(0, root ? cut + 1 : cut);
}

}  // namespace win32

namespace {

using win32::CurrentFolderText;
using win32::FullPath;

std::string DriveVariable(char letter) { return std::string("=") + letter + ":"; }

// "C:\data" for "C:\data\"; a root stays "C:\".
std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && IsSeparator(path.back()) && !(path.size() == 3 && path[1] == ':')) path.pop_back();
  return path;
}

}  // namespace

fs::path DriveRoot(char letter) {
  return fs::path(std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))) + ":\\");
}

void MakeDriveCurrent(std::string_view text) {
  // A text without a drive letter names a folder of the current drive: nothing to change.
  const auto letter = DriveLetterOf(text);
  if (!letter) return;
  const std::string drive = std::string(1, *letter) + ":";
  if (GetDriveTypeA((drive + "\\").c_str()) == DRIVE_NO_ROOT_DIR) throw RuntimeError(ErrorNumber::DeviceUnavailable, drive);
  const std::string current = CurrentFolderText();
  const auto currentLetter = DriveLetterOf(current);
  if (currentLetter == letter) return;
  // The folder left behind stays that drive's current folder.
  if (currentLetter) SetEnvironmentVariableA(DriveVariable(*currentLetter).c_str(), current.c_str());
  if (SetCurrentDirectoryA(FullPath(drive).c_str())) return;
  // The drive's remembered folder is gone: its root, as Windows falls back.
  if (!SetCurrentDirectoryA((drive + "\\").c_str())) win32::ThrowLastError(drive);
}

void MakeFolderCurrent(std::string_view text) {
  if (text.empty()) throw RuntimeError(ErrorNumber::PathNotFound, std::string(text));
  const std::string folder = WithoutTrailingSeparator(FullPath(text));
  const DWORD attributes = GetFileAttributesA(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    throw RuntimeError(ErrorNumber::PathNotFound, std::string(text));
  }
  const auto letter = DriveLetterOf(folder);
  if (letter && letter != DriveLetterOf(CurrentFolderText())) {
    // Another drive's folder: it becomes current when that drive does.
    if (!SetEnvironmentVariableA(DriveVariable(*letter).c_str(), folder.c_str())) win32::ThrowLastError(std::string(text));
    return;
  }
  if (!SetCurrentDirectoryA(folder.c_str())) win32::ThrowLastError(std::string(text));
}

fs::path CurrentFolder() { return fs::path(CurrentFolderText()); }

fs::path Resolve(std::string_view text) { return fs::path(FullPath(text)); }

// The system finds a new name as it finds an existing one, whatever its letter case: a folder
// holds one entry of a name in any spelling.
fs::path ResolveNew(std::string_view text) { return fs::path(FullPath(text)); }

// A current folder on a share (\\server\share) is on no drive.
std::optional<char> CurrentDrive() { return DriveLetterOf(CurrentFolderText()); }

std::optional<std::string> StoredNameOf(std::string_view text) {
  const std::string full = FullPath(text);
  // The search would take them as wildcards; no stored name holds them.
  if (full.find_first_of("*?") != std::string::npos) return std::nullopt;
  WIN32_FIND_DATAA data{};
  const HANDLE search = FindFirstFileA(full.c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return std::nullopt;
  FindClose(search);
  return std::string(data.cFileName);
}

std::string FullPathOf(std::string_view text) { return FullPath(text); }

void ResetCurrentFolders() {
  for (char letter = 'A'; letter <= 'Z'; ++letter) SetEnvironmentVariableA(DriveVariable(letter).c_str(), nullptr);
}

}  // namespace platform
