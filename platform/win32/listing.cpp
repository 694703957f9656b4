// Listings through the system's directory search (FindFirstFileEx / FindNextFile). The names
// the search returns are kept only where the kit's own wildcard rules match them: the system
// also matches a pattern against the short 8.3 names ("*.afs" would find "a.afsx" through
// "A~1.AFS"), which no user sees.
#include "platform/listing.h"

#include "full_path.h"
#include "platform/listing_common.h"
#include "platform/paths.h"
#include "system_calls.h"

namespace platform {

namespace {

constexpr DWORD kNotOrdinary = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE;

class Search {
 public:
  Search(const std::string& pattern, win32::SearchEntry& entry) : handle_(win32::FindFirst(pattern, &entry)) {}
  ~Search() {
    if (Found()) win32::FindClose(handle_);
  }
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;
  bool Found() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool Next(win32::SearchEntry& entry) { return win32::FindNext(handle_, &entry) != FALSE; }

 private:
  HANDLE handle_;
};

}  // namespace

std::vector<FoundEntry> FindMatches(std::string_view patternPath, Listing kind) {
  std::vector<FoundEntry> found;
  const auto [folderText, pattern] = SplitPattern(patternPath);
  if (pattern.empty()) return found;
  const std::string folder = folderText.empty() ? win32::CurrentFolderText() : win32::FullPath(folderText);
  const bool separated = !folder.empty() && IsSeparator(folder.back());
  const std::string search = folder + (separated ? "" : "\\") + std::string(pattern);
  win32::SearchEntry entry;
  Search listing(search, entry);
  if (!listing.Found()) return found;  // no match, or no such folder
  do {
    const std::string_view name = entry.name;
    if (name == "." || name == ".." || !WildcardMatch(pattern, name)) continue;
    if (kind == Listing::OrdinaryFiles && (entry.attributes & kNotOrdinary)) continue;
    found.push_back({std::string(name), (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (listing.Next(entry));
  SortInNameOrder(found);
  return found;
}

bool IsOrdinaryFile(std::string_view path) {
  if (path.empty()) return false;
  const DWORD attributes = win32::Attributes(win32::FullPath(path));
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & kNotOrdinary);
}

// Names ignore letter case on Windows: the name the job makes is the one the system finds.
bool IsOrdinaryFileExactly(std::string_view path) { return IsOrdinaryFile(path); }

}  // namespace platform
