// Listings on the POSIX host: the folder read entry by entry, each entry's type taken from the
// folder where it says, so thousands of files cost no look-up each.
#include "platform/listing.h"

#include <cerrno>
#include <filesystem>

#include "host_paths.h"
#include "platform/listing_common.h"
#include "platform/paths.h"
#include "platform/runtime_error.h"
#include "system_calls.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

struct EntryType {
  bool exists = false, folder = false, file = false;
};

// Whether a failed look at a name means that nothing is there (or nothing a name can reach):
// any other failure is one, and is reported rather than taken for a missing file.
bool FindsNothing(int error) { return posix::NamesNothing(error) || error == ELOOP || error == ENAMETOOLONG; }

// Followed through a link, as opening the name would.
EntryType TypeOf(const fs::path& path) {
  struct stat info {};
  if (posix::Stat(path, &info) != 0) {
    if (FindsNothing(errno)) return {};
    ThrowFromErrno(errno, path.string());
  }
  return {true, S_ISDIR(info.st_mode), S_ISREG(info.st_mode)};
}

// The type the folder gives; a look-up only for a link, or where the file system does not say.
EntryType TypeOf(const fs::path& folder, const dirent& entry) {
  switch (entry.d_type) {
    case DT_REG: return {true, false, true};
    case DT_DIR: return {true, true, false};
    case DT_LNK:
    case DT_UNKNOWN: return TypeOf(folder / entry.d_name);
    default: return {true, false, false};
  }
}

bool IsOrdinary(std::string_view name, const EntryType& type) { return !name.empty() && name.front() != '.' && type.file; }

bool IsOrdinaryHostFile(const fs::path& host) { return IsOrdinary(host.filename().string(), TypeOf(host)); }

}  // namespace

std::vector<FoundEntry> FindMatches(std::string_view patternPath, Listing kind) {
  std::vector<FoundEntry> found;
  auto [folderText, pattern] = SplitPattern(patternPath);
  if (pattern.empty()) return found;
  if (pattern.find_first_of("*?") == std::string_view::npos) {
    // A plain name: one look-up instead of reading the whole folder.
    const fs::path path = Resolve(patternPath);
    const EntryType type = TypeOf(path);
    std::string name = path.filename().string();
    if (!type.exists || name.empty() || name == "." || name == "..") return found;
    if (kind == Listing::OrdinaryFiles && !IsOrdinary(name, type)) return found;
    found.push_back({std::move(name), type.folder});
    return found;
  }
  const fs::path folder = folderText.empty() ? CurrentFolder() : Resolve(folderText);
  const posix::OpenedFolder entries = posix::OpenFolder(folder);
  if (!entries) {
    if (FindsNothing(errno)) return found;  // a folder that does not exist lists nothing
    ThrowFromErrno(errno, (folder / pattern).string());
  }
  for (;;) {
    const dirent* entry = posix::ReadFolder(entries.get());
    if (!entry) {
      // A folder that cannot be read to its end is no listing: a job would do part of its work.
      if (errno != 0) ThrowFromErrno(errno, (folder / pattern).string());
      break;
    }
    const std::string_view name = entry->d_name;
    if (name == "." || name == ".." || !WildcardMatch(pattern, name)) continue;
    const EntryType type = TypeOf(folder, *entry);
    if (kind == Listing::OrdinaryFiles && !IsOrdinary(name, type)) continue;
    found.push_back({std::string(name), type.folder});
  }
  SortInNameOrder(found);
  return found;
}

bool IsOrdinaryFile(std::string_view path) { return !path.empty() && IsOrdinaryHostFile(Resolve(path)); }

bool IsOrdinaryFileExactly(std::string_view path) { return !path.empty() && IsOrdinaryHostFile(ResolveNew(path)); }

}  // namespace platform
