// Wildcard matching, pattern splitting, the listings' order and what is built on FindMatches:
// the same on every host.
#include "listing_common.h"

#include <algorithm>

#include "case_fold.h"
#include "paths.h"

namespace platform {

namespace {

char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Walks both texts once and, on a mismatch, goes back to the latest "*" and lets it take one more
// character. For "*.afs" and "a.b.afs" the first dot matches but "a" against "b" fails, so the
// star grows until it covers "a.b". Earlier stars need no retry.
bool GlobMatch(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    // A "*" in the pattern is kept out of the literal comparison, or a name that itself contains
    // "*" would use it up as an ordinary character.
    if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && Fold(pattern[p]) == Fold(name[n])))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

// Both halves are views into `path`, so its text must outlive them.
std::pair<std::string_view, std::string_view> SplitPattern(std::string_view path) {
  const std::size_t cut = LastPartStart(path);
  return {path.substr(0, cut), path.substr(cut)};
}

void SortInNameOrder(std::vector<FoundEntry>& found) {
  std::sort(found.begin(), found.end(), [](const FoundEntry& a, const FoundEntry& b) { return NameOrderLess(a.name, b.name); });
}

std::vector<std::string> FindOrdinaryFiles(std::string_view patternPath) {
  std::vector<std::string> names;
  for (auto& entry : FindMatches(patternPath, Listing::OrdinaryFiles)) names.push_back(std::move(entry.name));
  return names;
}

bool OrdinaryFileExists(std::string_view patternPath) {
  return !patternPath.empty() && !FindMatches(patternPath, Listing::OrdinaryFiles).empty();
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (GlobMatch(pattern, name)) return true;
  // "*.*" fails on "README" for want of a dot; cut to "*" it matches. Likewise "data.*" finds
  // "data".
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" && name.find('.') == std::string_view::npos) {
    return GlobMatch(pattern.substr(0, pattern.size() - 2), name);
  }
  return false;
}

}  // namespace platform
