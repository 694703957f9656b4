#pragma once
// Path texts made absolute by the system itself, as for any Windows program: the current
// drive, each drive's current folder ("X:name"), "\" and "/", "." and "..".

#include <string>
#include <string_view>

namespace platform::win32 {

// The absolute path of a path text; the current folder for an empty text. A text the system
// cannot read as a path comes back as it is, so that using it reports why.
std::string FullPath(std::string_view text);

// The process's current folder (that of the current drive).
std::string CurrentFolderText();

// The folder part of an absolute path: "C:\a" for "C:\a\b", "C:\" for "C:\b".
std::string ParentOf(const std::string& fullPath);

}  // namespace platform::win32
