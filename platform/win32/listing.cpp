// Listings through the system's directory search (FindFirstFileEx / FindNextFile). The names
// the search returns are kept only where the kit's own wildcard rules match them: the system
// also matches a pattern against the short 8.3 names ("*.afs" would find "a.afsx" through
// "A~1.AFS"), which no user sees.
#include "platform/listing.h"

#include "full_path.h"
#include "platform/listing_common.h"
#include "platform/paths.h"
#include "system_calls.h"
#include "win32_error.h"

namespace platform {

namespace {

// Whether a failed search or look means that nothing is there (or nothing a name can reach):
// any other failure is one, and is reported rather than taken for a missing file.
bool FindsNothing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_NO_MORE_FILES || error == ERROR_INVALID_NAME ||
         error == ERROR_BAD_PATHNAME || error == ERROR_FILENAME_EXCED_RANGE || error == ERROR_BAD_NETPATH || error == ERROR_BAD_NET_NAME ||
         error == ERROR_DIRECTORY || error == ERROR_INVALID_DRIVE || error == ERROR_NOT_READY;
}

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
  if (!listing.Found()) {
    const DWORD error = GetLastError();
    if (FindsNothing(error)) return found;  // no match, or no such folder
    win32::ThrowWin32Error(error, search);
  }
  do {
    const std::string_view name = entry.name;
    if (name == "." || name == ".." || !WildcardMatch(pattern, name)) continue;
    if (kind == Listing::OrdinaryFiles && (entry.attributes & kNotOrdinary)) continue;
    found.push_back({std::string(name), (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (listing.Next(entry));
  // A folder that cannot be read to its end is no listing: a job would do part of its work.
  if (const DWORD error = GetLastError(); error != ERROR_NO_MORE_FILES) win32::ThrowWin32Error(error, search);
  SortInNameOrder(found);
  return found;
}

bool IsOrdinaryFile(std::string_view path) {
  if (path.empty()) return false;
  const DWORD attributes = win32::Attributes(win32::FullPath(path));
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (FindsNothing(error)) return false;
    win32::ThrowWin32Error(error, std::string(path));
  }
  return !(attributes & kNotOrdinary);
}

// Names ignore letter case on Windows: the name the job makes is the one the system finds.
bool IsOrdinaryFileExactly(std::string_view path) { return IsOrdinaryFile(path); }

}  // namespace platform
