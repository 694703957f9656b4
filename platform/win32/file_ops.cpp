// Whole-file operations through the Win32 calls, whose results are already the Windows ones;
// the layer only names the failures as run-time errors.
#include "platform/file_ops.h"

#include <string>

#include "entry_identity.h"
#include "full_path.h"
#include "platform/runtime_error.h"
#include "win32_error.h"
#include "windows_api.h"

namespace platform {

namespace {

using win32::FullPath;

// The entry's attributes; a missing one is error 53, or 76 when its folder is missing too.
DWORD AttributesOf(const std::string& full, std::string_view text) {
  const DWORD attributes = GetFileAttributesA(full.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) win32::ThrowLastError(std::string(text));
  return attributes;
}

// After a move: the source is still there, and the target is another file (not the source
// under a second name, nor the source renamed in letter case only).
bool CopyLeftBeside(const std::string& source, const std::string& target) {
  const auto left = win32::IdentityOf(source);
  const auto copy = win32::IdentityOf(target);
  return left && copy && !(*left == *copy);
}

}  // namespace

std::int64_t FileLength(std::string_view path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(FullPath(path).c_str(), GetFileExInfoStandard, &data)) win32::ThrowLastError(std::string(path));
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) throw RuntimeError(ErrorNumber::FileNotFound, std::string(path));
  return static_cast<std::int64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
}

bool EntryExists(std::string_view path) {
  return !path.empty() && GetFileAttributesA(FullPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool FolderExists(std::string_view path) {
  if (path.empty()) return false;
  const DWORD attributes = GetFileAttributesA(FullPath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void DeleteFile(std::string_view path) {
  const std::string full = FullPath(path);
  const DWORD attributes = AttributesOf(full, path);
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) throw RuntimeError(ErrorNumber::FileNotFound, std::string(path));
  // Windows refuses a read-only file itself; said here too, for a system that would not.
  if (attributes & FILE_ATTRIBUTE_READONLY) throw RuntimeError(ErrorNumber::PathFileAccessError, std::string(path));
  if (!DeleteFileA(full.c_str())) win32::ThrowLastError(std::string(path));
}

void MoveFile(std::string_view from, std::string_view to) {
  const std::string source = FullPath(from);
  const std::string target = FullPath(to);
  const std::string subject = std::string(from) + " -> " + std::string(to);
  const DWORD sourceAttributes = GetFileAttributesA(source.c_str());
  const bool isFile = sourceAttributes != INVALID_FILE_ATTRIBUTES && !(sourceAttributes & FILE_ATTRIBUTE_DIRECTORY);
  const bool targetTaken = GetFileAttributesA(target.c_str()) != INVALID_FILE_ATTRIBUTES;
  // Without MOVEFILE_REPLACE_EXISTING an existing target is never replaced. To another volume
  // the system copies the file and deletes the source only once the copy is on the disk.
  const bool moved = MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH);
  const DWORD error = moved ? ERROR_SUCCESS : GetLastError();
  if (isFile && !targetTaken && CopyLeftBeside(source, target)) {
    // The copy to another volume was made but the source could not be deleted (a read-only
    // file): Windows then reports success and wine a failure, both keeping the two. The copy
    // goes again, so that the file stays in one place, where it was.
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(target.c_str());
    throw RuntimeError(moved ? ErrorNumber::PathFileAccessError : win32::ErrorNumberOfWin32(error), subject);
  }
  if (moved) return;
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
    AttributesOf(source, from);  // a missing source is reported as such
    throw RuntimeError(ErrorNumber::PathNotFound, std::string(to));
  }
  if (!isFile && sourceAttributes != INVALID_FILE_ATTRIBUTES && error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) {
    // A folder stays on its volume.
    const auto folder = win32::IdentityOf(source);
    const auto into = win32::IdentityOf(win32::ParentOf(target));
    if (folder && into && folder->volume != into->volume) throw RuntimeError(ErrorNumber::RenameAcrossDrives, subject);
  }
  win32::ThrowWin32Error(error, subject);
}

void MakeFolder(std::string_view path) {
  if (CreateDirectoryA(FullPath(path).c_str(), nullptr)) return;
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS) throw RuntimeError(ErrorNumber::PathFileAccessError, std::string(path));
  win32::ThrowWin32Error(error, std::string(path));
}

}  // namespace platform
