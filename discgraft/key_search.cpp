/*
 * Searches both areas for one key, resuming each past its own last match when the key repeats.
 */
#include "key_search.h"

#include "platform/checked_math.h"

namespace discgraft {

std::int32_t KeySearch::StartAfter(const std::optional<std::int32_t>& previousMatch, const std::string& key) const {
  // Before the first search previousKey_ is empty and equals no key. A 10-byte key matched at 200
  // resumes at 210.
  if (previousKey_ != key || !previousMatch) return 0;
  return platform::CheckedAdd(*previousMatch, platform::CheckedNarrow<std::int32_t>(key.size()));
}

KeyMatches KeySearch::Search(const DirectoryImage& source, const DirectoryImage& dest, const std::string& key) {
  KeyMatches found;
  found.source = source.Find(key, StartAfter(previous_.source, key));
  found.dest = dest.Find(key, StartAfter(previous_.dest, key));
  previousKey_ = key;
  previous_ = found;
  return found;
}

}  // namespace discgraft
