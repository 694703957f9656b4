#pragma once
// Whole-file operations with Windows results: a move never replaces an existing file, a
// delete removes files only, and every failure is a run-time error naming the path.

#include <cstdint>
#include <string_view>

namespace platform {

// Length in bytes of an existing file (error 53 when there is none).
std::int64_t FileLength(std::string_view path);

// True when the path names an entry of any kind (file, folder, ...).
bool EntryExists(std::string_view path);

// True when the path names an existing folder.
bool FolderExists(std::string_view path);

// Kill: deletes a file (error 53 when no file of that name exists).
void DeleteFile(std::string_view path);

// Name ... As: renames or moves a file or folder. Fails with error 58 when the target exists,
// so nothing is ever replaced.
void MoveFile(std::string_view from, std::string_view to);

// MkDir: creates a folder (error 75 when the name is taken).
void MakeFolder(std::string_view path);

}  // namespace platform
