#include "run_archives.h"

#include <algorithm>

#include "platform/file_identity.h"

namespace tightpack {

void RunArchives::Add(const std::string& prefix, const std::string& name) {
  auto folder = std::find_if(folders_.begin(), folders_.end(), [&](const Folder& each) { return each.prefix == prefix; });
  if (folder == folders_.end()) folder = folders_.insert(folders_.end(), Folder{prefix, {}});
  folder->names.Add(name);
}

bool RunArchives::Holds(const std::string& prefix, const std::string& name) const {
  // Only a folder text that holds the name asks the file system whether it is this folder.
  return std::any_of(folders_.begin(), folders_.end(), [&](const Folder& folder) {
    return folder.names.Contains(name) && (folder.prefix == prefix || platform::InSameFolder(folder.prefix + name, prefix + name));
  });
}

}  // namespace tightpack
