#include "folder_name_index.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <unordered_map>
#include <vector>

#include "host_paths.h"
#include "platform/case_fold.h"
#include "system_calls.h"

namespace platform::posix {

namespace {

namespace fs = std::filesystem;

// Which folder it is and how it stood: a folder's modification and change times move with
// every entry made, renamed or removed in it.
struct Stamp {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  timespec changed{};

  bool SameFolder(const Stamp& other) const { return device == other.device && inode == other.inode; }
  bool operator==(const Stamp& other) const {
    return SameFolder(other) && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
  }
};

struct IndexedFolder {
  Stamp stamp;
  // Every name of the folder by its lower-case form, each list in name order.
  std::unordered_map<std::string, std::vector<std::string>> spellings;

  void Add(std::string name) {
    auto& names = spellings[LowerAscii(name)];
    const auto at = std::lower_bound(names.begin(), names.end(), name, [](const std::string& a, const std::string& b) { return NameOrderLess(a, b); });
    if (at == names.end() || *at != name) names.insert(at, std::move(name));
  }
  void Remove(const std::string& name) {
    const auto found = spellings.find(LowerAscii(name));
    if (found == spellings.end()) return;
    std::erase(found->second, name);
    if (found->second.empty()) spellings.erase(found);
  }
};

// A few folders at a time: a job looks names up in one or two.
constexpr std::size_t kFoldersKept = 8;

std::vector<IndexedFolder>& Folders() {
  static std::vector<IndexedFolder> folders;
  return folders;
}

fs::path FolderOfEntry(const fs::path& entry) {
  const fs::path named = entry.has_filename() ? entry : entry.parent_path();  // "out/" names out
  return named.has_parent_path() ? named.parent_path() : fs::path(".");
}

std::optional<Stamp> StampOf(const fs::path& folder) {
  struct stat info {};
  if (Stat(folder, &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  return Stamp{info.st_dev, info.st_ino, info.st_mtim, info.st_ctim};
}

std::vector<IndexedFolder>::iterator Find(const Stamp& stamp) {
  auto& folders = Folders();
  return std::find_if(folders.begin(), folders.end(), [&](const IndexedFolder& folder) { return folder.stamp.SameFolder(stamp); });
}

// The folder's names, read with the stamp taken before the read (a change made meanwhile shows
// as newer times at the next lookup); none when the folder cannot be opened. `complete` is false
// when the read failed part way.
std::optional<IndexedFolder> Read(const fs::path& folder, const Stamp& stamp, bool& complete) {
  const OpenedFolder entries = OpenFolder(folder);
  if (!entries) return std::nullopt;
  IndexedFolder read{stamp, {}};
  while (const dirent* entry = ReadFolder(entries.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") read.Add(std::string(name));
  }
  complete = errno == 0;
  return read;
}

}  // namespace

std::optional<std::string> FindCaseInsensitive(const fs::path& folder, std::string_view name) {
  const fs::path where = folder.empty() ? fs::path(".") : folder;
  const auto stamp = StampOf(where);
  if (!stamp) return std::nullopt;
  auto indexed = Find(*stamp);
  std::optional<IndexedFolder> unkept;
  if (indexed == Folders().end() || !(indexed->stamp == *stamp)) {
    bool complete = false;
    auto read = Read(where, *stamp, complete);
    if (!read) return std::nullopt;
    if (!complete) {
      unkept = std::move(read);  // answers this lookup, but is no index of the folder
    } else if (indexed != Folders().end()) {
      *indexed = std::move(*read);
    } else {
      auto& folders = Folders();
      if (folders.size() == kFoldersKept) folders.erase(folders.begin());
      folders.push_back(std::move(*read));
      indexed = folders.end() - 1;
    }
  }
  const IndexedFolder& names = unkept ? *unkept : *indexed;
  const auto found = names.spellings.find(LowerAscii(name));
  if (found == names.spellings.end()) return std::nullopt;
  return found->second.front();
}

IndexedFolderChange::IndexedFolderChange(const fs::path& entry) : entry_(entry) {
  if (Folders().empty()) return;
  const auto stamp = StampOf(FolderOfEntry(entry_));
  if (!stamp) return;
  const auto indexed = Find(*stamp);
  current_ = indexed != Folders().end() && indexed->stamp == *stamp;
}

void IndexedFolderChange::Done(bool added) const {
  if (!current_) return;  // not indexed, or read again at its next lookup anyway
  const auto stamp = StampOf(FolderOfEntry(entry_));
  if (!stamp) return;
  const auto indexed = Find(*stamp);
  if (indexed == Folders().end()) return;
  const fs::path named = entry_.has_filename() ? entry_ : entry_.parent_path();
  if (added) {
    indexed->Add(named.filename().string());
  } else {
    indexed->Remove(named.filename().string());
  }
  indexed->stamp = *stamp;
}

void ForgetIndexedFolders() { Folders().clear(); }

}  // namespace platform::posix
