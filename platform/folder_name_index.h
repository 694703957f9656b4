#pragma once
// One listing of a folder, kept while a job writes many new names into it. Finding out that a
// new name has no differently cased twin normally means reading the whole folder (Resolve does
// so for every name that does not exist as written), which makes a job that adds thousands of
// files to one folder quadratic. While an index of the folder lives, Resolve asks the index
// instead. The job records every entry it adds to or takes from the folder; a name the index
// knows is still checked on disk, so an entry removed by someone else is never taken for an
// existing one.

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "case_fold.h"

namespace platform {

class FolderNameIndex {
 public:
  // Lists the folder the path text names (every entry, hidden ones and folders included). A
  // path that names no folder gives an empty index.
  explicit FolderNameIndex(std::string_view folderText);
  ~FolderNameIndex();
  FolderNameIndex(const FolderNameIndex&) = delete;
  FolderNameIndex& operator=(const FolderNameIndex&) = delete;

  void Add(std::string_view name);
  void Remove(std::string_view name);

  // The indexed names equal to `name` but for letter case, in name order.
  const std::set<std::string, decltype(&NameOrderLess)>* Spellings(std::string_view name) const;
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::unordered_map<std::string, std::set<std::string, decltype(&NameOrderLess)>> byLowerName_;
};

// For FindCaseInsensitive: the answer of a live index of `folder`, or none when no index
// covers it. The inner value is the existing entry's name, or none when there is no such entry.
std::optional<std::optional<std::string>> IndexedCaseMatch(const std::filesystem::path& folder, std::string_view name);

}  // namespace platform
