#pragma once
// The key searches of a list, one in each directory area per item, and where each starts.
// Normally at the start of both areas, so the first record with the name is found; when an
// item's key equals the previous item's, each search starts just after that image's previous
// match, so a name listed on consecutive lines reaches its second, third... record in the order
// they lie. An image whose previous search found nothing is searched from the start again.

#include <cstdint>
#include <optional>
#include <string>

#include "directory_image.h"

namespace discgraft {

struct KeyMatches {
  std::optional<std::int32_t> source;
  std::optional<std::int32_t> dest;
};

class KeySearch {
 public:
  // Searches both areas for the key and remembers it and the matches for the next item.
  KeyMatches Search(const DirectoryImage& source, const DirectoryImage& dest, const std::string& key);

 private:
  std::int32_t StartAfter(const std::optional<std::int32_t>& previousMatch, const std::string& key) const;

  std::optional<std::string> previousKey_;
  KeyMatches previous_;
};

}  // namespace discgraft
