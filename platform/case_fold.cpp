#include "case_fold.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "folder_name_index.h"

namespace platform {

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && LowerAscii(a) == LowerAscii(b);
}

bool NameOrderLess(std::string_view a, std::string_view b) {
  const std::string la = LowerAscii(a), lb = LowerAscii(b);
  if (la != lb) return la < lb;
  return a < b;
}

std::optional<std::string> FindCaseInsensitive(const std::filesystem::path& folder, std::string_view name) {
  if (auto indexed = IndexedCaseMatch(folder, name)) return *indexed;
  std::error_code ec;
  std::optional<std::string> best;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string candidate = it->path().filename().string();
    if (EqualsIgnoreCase(candidate, name) && (!best || NameOrderLess(candidate, *best))) best = std::move(candidate);
  }
  return best;
}

}  // namespace platform
