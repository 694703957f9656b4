#pragma once
// Whole-file operations with Windows results: a move never replaces an existing file, a
// delete removes files only, a read-only file is neither deleted nor written, and every
// failure is a run-time error naming the path.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// Length in bytes of an existing file (error 53 when there is none).
std::int64_t FileLength(std::string_view path);

// True when the path names an entry of any kind (file, folder, ...).
bool EntryExists(std::string_view path);

// True when the path names an existing folder.
bool FolderExists(std::string_view path);

// A file without any write permission bit counts as read-only, as a file with the Windows
// read-only attribute: deleting it or opening it for writing is error 75 (Path/File access
// error), whoever runs the tool.
bool IsReadOnly(std::string_view path);

// Kill: deletes a file (error 53 when no file of that name exists, 75 when it is read-only).
void DeleteFile(std::string_view path);

// Name ... As: renames or moves a file or folder to the new name `to` (its last part exactly
// as written). Fails with error 58 when the target exists, so nothing is ever replaced. A file
// moved to another file system is copied (content, permission bits, times), the copy flushed
// as by FlushFiles, and only then the source deleted; a copy that fails is removed again and
// the source stays. A read-only file is renamed on its file system but not moved off it (error
// 75, nothing copied): as on Windows, it could not be deleted after the copy.
void MoveFile(std::string_view from, std::string_view to);

// Puts `replacement` (a flushed file beside it, which the job wrote to take its place) in the
// place of `original` in one step, then puts the folder on the disk: at no instant is the name
// missing, and it always names a whole file, the old one or the new one. A read-only original
// is never replaced (error 75).
void ReplaceWith(std::string_view original, std::string_view replacement);

// MkDir: creates a folder under the new name (error 75 when the name is taken).
void MakeFolder(std::string_view path);

// Gives `replacement` the permission bits of `original`, for a file written to take the
// original's place. When the original is read-only, the replacement keeps its owner's write
// permission: it cannot take the original's place, and what is left must stay removable. (On
// Windows, whose files have the read-only attribute in their place, the replacement is made
// writable.)
void CopyPermissions(std::string_view original, std::string_view replacement);

// Puts the content and the names of the files on the disk before it returns: for one file a
// flush of it and of its folder, for several one flush of each file system that holds them (on
// Windows a flush of each file, then of each folder). A failure is a run-time error (nothing
// may be deleted on the strength of it).
void FlushFiles(std::span<const std::string> paths);

// Puts the folder holding the named entry on the disk, so that a rename or delete in it lasts.
void FlushFolderOf(std::string_view path);

}  // namespace platform
