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
#include "platform/unicode.h"
#include "system_calls.h"
#include "win32_error.h"

namespace platform {

namespace win32 {

std::string CurrentFolderText() {
  auto folder = CurrentFolder();
  if (!folder) ThrowLastError("current folder");
  return *folder;
}

std::string FullPath(std::string_view text) {
  if (text.empty()) return CurrentFolderText();
  const std::string input(text);
  return FullPathName(input).value_or(input);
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
  return PathOfUtf8(std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))) + ":\\");
}

void MakeDriveCurrent(std::string_view text) {
  // A text without a drive letter names a folder of the current drive: nothing to change.
  const auto letter = DriveLetterOf(text);
  if (!letter) return;
  const std::string drive = std::string(1, *letter) + ":";
  if (win32::DriveType(drive + "\\") == DRIVE_NO_ROOT_DIR) throw RuntimeError(ErrorNumber::DeviceUnavailable, drive);
  const std::string current = CurrentFolderText();
  const auto currentLetter = DriveLetterOf(current);
  if (currentLetter == letter) return;
  // The folder left behind stays that drive's current folder.
  if (currentLetter) win32::SetVariable(DriveVariable(*currentLetter), current);
  if (win32::ChangeFolder(FullPath(drive))) return;
  // The drive's remembered folder is gone: its root, as Windows falls back.
  if (!win32::ChangeFolder(drive + "\\")) win32::ThrowLastError(drive);
}

void MakeFolderCurrent(std::string_view text) {
  if (text.empty()) throw RuntimeError(ErrorNumber::PathNotFound, std::string(text));
  const std::string folder = WithoutTrailingSeparator(FullPath(text));
  const DWORD attributes = win32::Attributes(folder);
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    throw RuntimeError(ErrorNumber::PathNotFound, std::string(text));
  }
  const auto letter = DriveLetterOf(folder);
  if (letter && letter != DriveLetterOf(CurrentFolderText())) {
    // Another drive's folder: it becomes current when that drive does.
    if (!win32::SetVariable(DriveVariable(*letter), folder)) win32::ThrowLastError(std::string(text));
    return;
  }
  if (!win32::ChangeFolder(folder)) win32::ThrowLastError(std::string(text));
}

// Paths hold UTF-16 on Windows: made from the kit's UTF-8 texts as such, not through the code page.
fs::path CurrentFolder() { return PathOfUtf8(CurrentFolderText()); }

fs::path Resolve(std::string_view text) { return PathOfUtf8(FullPath(text)); }

fs::path ResolveAfterEntering(std::string_view folder, std::string_view text) {
  // Entering makes the folder's full path the process's current folder and its drive the
  // current drive; every other drive keeps its current folder.
  const std::string entered = WithoutTrailingSeparator(FullPath(folder));
  const auto letter = DriveLetterOf(text);
  const std::string_view rest = letter ? text.substr(2) : text;
  // Another drive's current folder, or a full path: as they are now.
  if (letter && (letter != DriveLetterOf(entered) || IsRooted(rest))) return Resolve(text);
  if (IsRooted(rest)) {
    if (rest.size() > 1 && IsSeparator(rest[1])) return Resolve(text);  // a share: \\server\share
    // "\name": the root of the entered folder's drive (or share).
    return PathOfUtf8(FullPath(Utf8OfPath(PathOfUtf8(entered).root_name()) + std::string(rest)));
  }
  return PathOfUtf8(FullPath(entered + (IsSeparator(entered.back()) ? "" : "\\") + std::string(rest)));
}

// The system finds a new name as it finds an existing one, whatever its letter case: a folder
// holds one entry of a name in any spelling.
fs::path ResolveNew(std::string_view text) { return PathOfUtf8(FullPath(text)); }

// A current folder on a share (\\server\share) is on no drive.
std::optional<char> CurrentDrive() { return DriveLetterOf(CurrentFolderText()); }

std::optional<std::string> StoredNameOf(std::string_view text) {
  const std::string full = FullPath(text);
  // The search would take them as wildcards; no stored name holds them.
  if (full.find_first_of("*?") != std::string::npos) return std::nullopt;
  win32::SearchEntry found;
  const HANDLE search = win32::FindFirst(full, &found);
  if (search == INVALID_HANDLE_VALUE) return std::nullopt;
  win32::FindClose(search);
  return found.name;
}

std::string FullPathOf(std::string_view text) { return FullPath(text); }

void ResetCurrentFolders() {
  for (char letter = 'A'; letter <= 'Z'; ++letter) win32::SetVariable(DriveVariable(letter), "");
}

}  // namespace platform
