#include "listing.h"

#include <filesystem>
#include <system_error>

#include "listing_common.h"
#include "paths.h"

namespace platform {

namespace fs = std::filesystem;

std::vector<FoundEntry> FindMatches(std::string_view patternPath, Listing kind) {
  std::vector<FoundEntry> found;
  auto [folderText, pattern] = SplitPattern(patternPath);
  if (pattern.empty()) return found;
  const fs::path folder = folderText.empty() ? CurrentFolder() : Resolve(folderText);
  if (pattern.find_first_of("*?") == std::string_view::npos) {
    // A plain name: one look-up instead of reading the whole folder.
    const fs::path path = Resolve(patternPath);
    std::error_code statError;
    const auto status = fs::status(path, statError);
    std::string name = path.filename().string();
    const bool isFolder = fs::is_directory(status);
    if (!fs::exists(status) || name.empty() || name == "." || name == "..") return found;
    if (kind == Listing::OrdinaryFiles && (name.front() == '.' || !fs::is_regular_file(status))) return found;
    found.push_back({std::move(name), isFolder});
    return found;
  }
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!WildcardMatch(pattern, name)) continue;
    // The type the listing gives, followed through a link as opening the name would: a look-up
    // only for a link (or where the file system does not say), not for each of thousands of files.
    std::error_code typeError;
    const bool isFolder = it->is_directory(typeError);
    if (kind == Listing::OrdinaryFiles && (name.front() == '.' || !it->is_regular_file(typeError))) continue;
    found.push_back({std::move(name), isFolder});
  }
  SortInNameOrder(found);
  return found;
}

namespace {

bool IsOrdinaryHostFile(const fs::path& host) {
  const std::string name = host.filename().string();
  std::error_code ec;
  return !name.empty() && name.front() != '.' && fs::is_regular_file(host, ec);
}

}  // namespace

bool IsOrdinaryFile(std::string_view path) { return !path.empty() && IsOrdinaryHostFile(Resolve(path)); }

bool IsOrdinaryFileExactly(std::string_view path) { return !path.empty() && IsOrdinaryHostFile(ResolveNew(path)); }

}  // namespace platform
