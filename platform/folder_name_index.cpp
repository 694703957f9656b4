/*
 * Keeps the names of whole folders in memory and answers from them which entry a differently cased
 * name stands for. The constructor reads the folder once and registers the index in a process-wide
 * list; IndexedCaseMatch searches that list, and the destructor takes the index out again. Add and
 * Remove must follow the job's own changes, since a name missing from the index is reported as
 * absent without a look at the disk.
 */
#include "folder_name_index.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "paths.h"

namespace platform {

namespace {

std::vector<const FolderNameIndex*>& LiveIndexes() {
  static std::vector<const FolderNameIndex*> indexes;
  return indexes;
}

// Purely lexical, so a folder reached through a link and by its real path counts as two. A
// trailing separator goes: "/a/b/" becomes "/a/b", while "/" stays.
fs::path Normal(const fs::path& folder) {
  std::error_code ec;
  fs::path normal = fs::absolute(folder, ec).lexically_normal();
  if (!normal.has_filename() && normal.has_parent_path() && normal != normal.root_path()) normal = normal.parent_path();
  return normal;
}

}  // namespace

FolderNameIndex::FolderNameIndex(std::string_view folderText) : folder_(Normal(Resolve(folderText))) {
  std::error_code ec;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) Add(it->path().filename().string());
  LiveIndexes().push_back(this);
}

FolderNameIndex::~FolderNameIndex() {
  auto& indexes = LiveIndexes();
  indexes.erase(std::remove(indexes.begin(), indexes.end(), this), indexes.end());
}

void FolderNameIndex::Add(std::string_view name) {
  // The comparator has to be passed in: a default-made set would hold a null function pointer.
  byLowerName_.try_emplace(LowerAscii(name), &NameOrderLess).first->second.emplace(name);
}

void FolderNameIndex::Remove(std::string_view name) {
  const auto found = byLowerName_.find(LowerAscii(name));
  if (found == byLowerName_.end()) return;
  found->second.erase(std::string(name));
  // An empty set left behind would make IndexedCaseMatch send its caller to the folder instead of
  // answering that no entry exists.
  if (found->second.empty()) byLowerName_.erase(found);
}

const std::set<std::string, decltype(&NameOrderLess)>* FolderNameIndex::Spellings(std::string_view name) const {
  const auto found = byLowerName_.find(LowerAscii(name));
  return found == byLowerName_.end() ? nullptr : &found->second;
}

std::optional<std::optional<std::string>> IndexedCaseMatch(const fs::path& folder, std::string_view name) {
  const auto& indexes = LiveIndexes();
  if (indexes.empty()) return std::nullopt;
  const fs::path normal = Normal(folder);
  // The newest index of the folder wins.
  const auto covering = std::find_if(indexes.rbegin(), indexes.rend(), [&](const FolderNameIndex* index) { return index->Folder() == normal; });
  if (covering == indexes.rend()) return std::nullopt;
  const auto* spellings = (*covering)->Spellings(name);
  if (!spellings) return std::optional<std::string>();
  std::error_code ec;
  for (const auto& spelling : *spellings) {
    if (fs::exists(fs::symlink_status(normal / spelling, ec))) return std::optional<std::string>(spelling);
  }
  return std::nullopt;  // the index is out of date here: let the caller read the folder
}

}  // namespace platform
