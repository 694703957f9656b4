#pragma once
// Whether two names reach one and the same file or folder, whatever the path texts look like
// (other drive letters mapped onto one folder, links, letter case, "..").

#include <string_view>

#include "binary_file.h"

namespace platform {

// The two open files are one file. A look at either that fails is that file's run-time error:
// a file that cannot be told apart is never taken for another one.
bool SameFile(const BinaryFile& a, const BinaryFile& b);

// The folders that hold the last parts of the two paths are one existing folder (the last
// parts themselves need not exist).
bool InSameFolder(std::string_view a, std::string_view b);

// The two paths name one existing folder.
bool SameFolder(std::string_view a, std::string_view b);

// The existing entry `path` is the one that `newName` names as a new name (ResolveNew): a move
// from the one to the other would leave everything where it is.
bool IsSameEntry(std::string_view path, std::string_view newName);

}  // namespace platform
