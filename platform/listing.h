#pragma once
// Folder listings by a wildcard pattern, as the Windows file search gives them: "*" and "?"
// match without regard to letter case, and the names come in name order.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class Listing {
  OrdinaryFiles,  // files only: no folders, no hidden (dot) files, no devices or sockets
  Everything,     // hidden files and folders too (never "." and "..")
};

struct FoundEntry {
  std::string name;  // bare name within the folder
  bool isFolder = false;
};

// True when `name` matches `pattern` ("*" any run, "?" any one character, letter case
// ignored; as on Windows a pattern ending in ".*" also matches a name without a dot).
bool WildcardMatch(std::string_view pattern, std::string_view name);

// Lists the folder part of `patternPath` (everything up to its last separator, or "X:"; the
// current folder when it has neither) for names matching its last part. A folder that does
// not exist lists nothing.
std::vector<FoundEntry> FindMatches(std::string_view patternPath, Listing kind);

// Bare names of the ordinary files matching `patternPath`.
std::vector<std::string> FindOrdinaryFiles(std::string_view patternPath);

// The path (taken literally, without wildcards) names an ordinary file.
bool IsOrdinaryFile(std::string_view path);

// As IsOrdinaryFile for a name the job makes itself: the last part taken exactly as written
// (ResolveNew), so a differently cased file beside it does not count.
bool IsOrdinaryFileExactly(std::string_view path);

// The directory search for ordinary files finds at least one match (wildcards allowed). An
// empty text finds nothing.
bool OrdinaryFileExists(std::string_view patternPath);

}  // namespace platform
