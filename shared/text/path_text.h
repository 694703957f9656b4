#pragma once
// Path texts as the tools cut and join them. "\" separates folders, and on this host "/" does
// too, so a path a picker returns works with every routine.

#include <string>
#include <string_view>

namespace shared {

// The part after the last separator ("" when the path ends in one).
std::string FileNameOf(std::string_view path);
// The part before the last separator, that separator excluded; the path itself when it has
// none. C:\games\disc\list.als gives C:\games\disc, C:\list.als gives C:.
std::string FolderOf(std::string_view path);
// The path unchanged when it ends in a separator, else followed by one ("\", or "/" for a
// host path written with "/" only). An empty path gives "\".
std::string AddBackslash(std::string_view path);

// The name with its last three characters (a dot's extension) replaced by extension, the rest
// as written: "data.als" and "afs" give "data.afs", "track02.WAV" and "raw" give "track02.raw",
// "ab." and "afs" give "afs". A name of fewer than three characters is run-time error 5
// (invalid procedure call), as the cut would be.
std::string WithExtension(std::string_view name, std::string_view extension);

// A folder text fit to be made current: "C:" becomes "C:\" (the drive's root, where a path
// like C:\list.als lies, not the drive's current folder), and the empty folder of a host path
// such as /list.als becomes "/".
std::string FolderToEnter(std::string_view folder, std::string_view fullPath);

}  // namespace shared
