#pragma once
// What the POSIX host layer adds to paths.h for its own use. Windows finds a name in any letter
// case itself; here a name is tried as written first, and only a miss is looked up in its
// folder in another letter case.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::posix {

// The host path of a text exactly as written, before any letter case is looked up: the entry
// Resolve finds whenever one exists under that spelling, and the new name ResolveNew gives
// whenever its folder does. A relative text while host paths are current stays relative to the
// process's folder, which is then the current one, so nothing is asked of the host. A job
// opening thousands of files tries this first and resolves only a name that is missing.
std::filesystem::path AsWritten(std::string_view text);

// Whether an errno from using an AsWritten path means that nothing is there under that
// spelling, so that Resolve or ResolveNew may find another.
bool NamesNothing(int error);

// The name of an entry of `folder` that equals `name` but for letter case, or none. Of several
// such entries (case twins, which only this host's folders can hold) it is the first in name
// order: "A.adx" before "a.ADX" before "a.adx", whichever spelling was asked for.
// Answered from the folder name index (folder_name_index.h): a folder is read once while it
// stays as the index knows it, however many names are looked up in it.
std::optional<std::string> FindCaseInsensitive(const std::filesystem::path& folder, std::string_view name);

}  // namespace platform::posix
