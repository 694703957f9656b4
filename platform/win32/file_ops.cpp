// Whole-file operations through the Win32 calls, whose results are already the Windows ones;
// the layer only names the failures as run-time errors and reports what it did to files.
#include "platform/file_ops.h"

#include <map>
#include <string>

#include "full_path.h"
#include "platform/case_fold.h"
#include "platform/file_events.h"
#include "platform/pulse.h"
#include "platform/runtime_error.h"
#include "system_calls.h"
#include "win32_error.h"

namespace platform {

namespace {

using win32::FullPath;

// The entry's attributes; a missing one is error 53, or 76 when its folder is missing too.
DWORD AttributesOf(const std::string& full, std::string_view text) {
  const DWORD attributes = win32::Attributes(full);
  if (attributes == INVALID_FILE_ATTRIBUTES) win32::ThrowLastError(std::string(text));
  return attributes;
}

bool IsReadOnlyFile(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) && (attributes & FILE_ATTRIBUTE_READONLY);
}

// Closes a handle on every way out.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (Valid()) win32::Close(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

// FlushFileBuffers of an entry by its full path (a file, or a folder through FILE_FLAG_BACKUP_SEMANTICS);
// it asks for a handle that may write. The Win32 error of a failure, else 0.
DWORD FlushEntry(const std::string& full, bool folder) {
  const Handle entry(win32::OpenHandle(full, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING,
                                       folder ? FILE_FLAG_BACKUP_SEMANTICS : FILE_ATTRIBUTE_NORMAL));
  if (!entry.Valid()) return GetLastError();
  return win32::Flush(entry.Get(), full, folder) ? ERROR_SUCCESS : GetLastError();
}

void FlushFile(const std::string& full, const std::string& subject) {
  if (const DWORD error = FlushEntry(full, false)) win32::ThrowWin32Error(error, subject);
}

// A folder's names (made, renamed, removed) go to the disk with a flush of the folder's own
// handle. A file system without such a flush (FAT, a share: ERROR_INVALID_FUNCTION or
// ERROR_NOT_SUPPORTED) keeps its names its own way, which is all it offers: that is no failure.
// Any other error is one, and is reported: nothing may be deleted on the strength of a flush
// that did not happen.
void FlushFolder(const std::string& folder, const std::string& subject) {
  const DWORD error = FlushEntry(folder, true);
  if (error == ERROR_SUCCESS || error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED) return;
  win32::ThrowWin32Error(error, subject);
}

// Removes a copy this layer made, also when the system made it read-only as its source was.
void RemoveCopy(const std::string& target) {
  win32::SetAttributes(target, FILE_ATTRIBUTE_NORMAL);
  win32::Remove(target);
}

// Windows moves a file to another volume by copying it and deleting the source; this is that
// move with a flush between: the system's own copy (content, attributes, times; never over an
// existing file), put on the disk with its folder, and only then the source deleted. A copy
// that fails is removed and the source stays. Folders and links stay on their volume (error 74).
void MoveAcrossVolumes(const std::string& source, const std::string& target, std::string_view from, std::string_view to,
                       const std::string& subject) {
  const DWORD attributes = AttributesOf(source, from);
  if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) throw RuntimeError(ErrorNumber::RenameAcrossDrives, subject);
  // A read-only file cannot be deleted once copied (MoveFileEx would then leave the copy beside
  // it and report success): refused before anything is copied.
  if (attributes & FILE_ATTRIBUTE_READONLY) throw RuntimeError(ErrorNumber::PathFileAccessError, subject);
  if (!win32::Copy(source, target, COPY_FILE_FAIL_IF_EXISTS)) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) throw RuntimeError(ErrorNumber::FileAlreadyExists, subject);
    RemoveCopy(target);  // whatever part of it was written
    if (error == ERROR_PATH_NOT_FOUND) throw RuntimeError(ErrorNumber::PathNotFound, std::string(to));
    win32::ThrowWin32Error(error, subject);
  }
  try {
    FlushFile(target, subject);
    FlushFolder(win32::ParentOf(target), subject);
  } catch (const RuntimeError&) {
    RemoveCopy(target);
    throw;
  }
  if (!win32::Remove(source)) {
    const DWORD error = GetLastError();
    RemoveCopy(target);  // one file, in one place, as before the move
    win32::ThrowWin32Error(error, subject);
  }
  ReportFileEvent(FileEvent::Deleted, source);
}

}  // namespace

std::int64_t FileLength(std::string_view path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!win32::AttributeData(FullPath(path), &data)) win32::ThrowLastError(std::string(path));
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) throw RuntimeError(ErrorNumber::FileNotFound, std::string(path));
  return static_cast<std::int64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
}

bool EntryExists(std::string_view path) {
  return !path.empty() && win32::Attributes(FullPath(path)) != INVALID_FILE_ATTRIBUTES;
}

bool FolderExists(std::string_view path) {
  if (path.empty()) return false;
  const DWORD attributes = win32::Attributes(FullPath(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsReadOnly(std::string_view path) { return !path.empty() && IsReadOnlyFile(win32::Attributes(FullPath(path))); }

void DeleteFile(std::string_view path) {
  const std::string full = FullPath(path);
  const DWORD attributes = AttributesOf(full, path);
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) throw RuntimeError(ErrorNumber::FileNotFound, std::string(path));
  // Windows refuses a read-only file itself; said here too, for a system that would not.
  if (attributes & FILE_ATTRIBUTE_READONLY) throw RuntimeError(ErrorNumber::PathFileAccessError, std::string(path));
  if (!win32::Remove(full)) win32::ThrowLastError(std::string(path));
  ReportFileEvent(FileEvent::Deleted, full);
}

void MoveFile(std::string_view from, std::string_view to) {
  const std::string source = FullPath(from);
  const std::string target = FullPath(to);
  const std::string subject = std::string(from) + " -> " + std::string(to);
  // Without MOVEFILE_REPLACE_EXISTING an existing target is never replaced; without
  // MOVEFILE_COPY_ALLOWED the system only renames, on one volume (a read-only file too).
  if (win32::Rename(source, target, 0)) {
    ReportFileEvent(FileEvent::Moved, source, target);
    return;
  }
  const DWORD error = GetLastError();
  if (error == ERROR_NOT_SAME_DEVICE) {
    // The no-replace test the rename would have made, before anything is copied.
    if (win32::Attributes(target) != INVALID_FILE_ATTRIBUTES) throw RuntimeError(ErrorNumber::FileAlreadyExists, subject);
    MoveAcrossVolumes(source, target, from, to, subject);
    return;
  }
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
    AttributesOf(source, from);  // a missing source is reported as such
    throw RuntimeError(ErrorNumber::PathNotFound, std::string(to));
  }
  win32::ThrowWin32Error(error, subject);
}

void ReplaceWith(std::string_view original, std::string_view replacement) {
  const std::string target = FullPath(original);
  const std::string source = FullPath(replacement);
  const DWORD attributes = AttributesOf(target, original);
  if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) throw RuntimeError(ErrorNumber::PathFileAccessError, std::string(original));
  // One step, through to the disk before it returns: the original's name always names a whole
  // file, the old one or the new one.
  if (!win32::Rename(source, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    win32::ThrowLastError(std::string(replacement) + " -> " + std::string(original));
  }
  ReportFileEvent(FileEvent::Moved, source, target);
  FlushFolder(win32::ParentOf(target), std::string(original));
}

void MakeFolder(std::string_view path) {
  if (win32::MakeFolder(FullPath(path))) return;
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS) throw RuntimeError(ErrorNumber::PathFileAccessError, std::string(path));
  win32::ThrowWin32Error(error, std::string(path));
}

// What stands for permission bits on Windows is the read-only attribute, and the replacement
// never takes it: beside a read-only original it stays writable (and removable), as the POSIX
// layer keeps the owner's write bit. The access list is the one every new file of the folder
// gets.
void CopyPermissions(std::string_view original, std::string_view replacement) {
  AttributesOf(FullPath(original), original);
  const std::string full = FullPath(replacement);
  const DWORD attributes = AttributesOf(full, replacement);
  if ((attributes & FILE_ATTRIBUTE_READONLY) && !win32::SetAttributes(full, attributes & ~DWORD{FILE_ATTRIBUTE_READONLY})) {
    win32::ThrowLastError(std::string(replacement));
  }
}

// Windows has no flush of a whole volume for an ordinary user: each file is flushed, then each
// folder that holds one. While a window's job waits, all of them on one thread beside it
// (pulse.h), not one thread per flush.
void FlushFiles(std::span<const std::string> paths) {
  WhilePulsing([&] {
    std::map<std::string, std::pair<std::string, std::string>> folders;  // by the folder's name in one letter case
    for (const auto& path : paths) {
      const std::string full = FullPath(path);
      FlushFile(full, path);
      const std::string folder = win32::ParentOf(full);
      folders.try_emplace(LowerAscii(folder), folder, path);
    }
    for (const auto& [key, folder] : folders) FlushFolder(folder.first, folder.second);
  });
}

void FlushFolderOf(std::string_view path) { FlushFolder(win32::ParentOf(FullPath(path)), std::string(path)); }

}  // namespace platform
