/*
 * Reads a folder to its end for an entry equal to the given name but for letter case; a folder
 * that cannot be opened gives none, like a missing name.
 */
#include <cerrno>

#include "host_paths.h"
#include "platform/case_fold.h"
#include "system_calls.h"

namespace platform::posix {

std::optional<std::string> FindCaseInsensitive(const std::filesystem::path& folder, std::string_view name) {
  DIR* entries = OpenFolder(folder);
  if (!entries) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = ReadFolder(entries)) {
    const std::string_view candidate = entry->d_name;
    // Of several spellings, a later one wins only if NameOrderLess puts it first. Copied, since
    // the next read may overwrite d_name.
    if (EqualsIgnoreCase(candidate, name) && (!best || NameOrderLess(candidate, *best))) best = std::string(candidate);
  }
  CloseFolder(entries);
  return best;
}

}  // namespace platform::posix
