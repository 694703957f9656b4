// Listings through the system's directory search (FindFirstFileEx / FindNextFile). The names
// the search returns are kept only where the kit's own wildcard rules match them: the system
// also matches a pattern against the short 8.3 names ("*.afs" would find "a.afsx" through
// "A~1.AFS"), which no user sees.
#include "platform/listing.h"

#include "full_path.h"
#include "platform/listing_common.h"
#include "platform/paths.h"
#include "windows_api.h"

namespace platform {

namespace {

constexpr DWORD kNotOrdinary = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE;

class Search {
 public:
  Search(const std::string& pattern, WIN32_FIND_DATAA& data)
      : handle_(FindFirstFileExA(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH)) {}
  ~Search() {
    if (Found()) FindClose(handle_);
  }
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;
  bool Found() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool Next(WIN32_FIND_DATAA& data) { return FindNextFileA(handle_, &data) != FALSE; }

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
  WIN32_FIND_DATAA data{};
  Search listing(search, data);
  if (!listing.Found()) return found;  // no match, or no such folder
  do {
    const std::string_view name = data.cFileName;
    if (name == "." || name == ".." || !WildcardMatch(pattern, name)) continue;
    if (kind == Listing::OrdinaryFiles && (data.dwFileAttributes & kNotOrdinary)) continue;
    found.push_back({std::string(name), (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (listing.Next(data));
  SortInNameOrder(found);
  return found;
}

bool IsOrdinaryFile(std::string_view path) {
  if (path.empty()) return false;
  const DWORD attributes = GetFileAttributesA(win32::FullPath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & kNotOrdinary);
}

// Names ignore letter case on Windows: the name the job makes is the one the system finds.
bool IsOrdinaryFileExactly(std::string_view path) { return IsOrdinaryFile(path); }

}  // namespace platform
