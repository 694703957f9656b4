#pragma once
// Names of files in one folder, compared as this host's file system compares the names of files
// a job creates or renames to (byte for byte here; a host that ignores letter case compares
// without it). A folder job keeps the names its run reads and writes in one, so that no output
// replaces a source or an earlier output of the same run.

#include <set>
#include <string>
#include <string_view>

namespace platform {

class NameSet {
 public:
  void Add(std::string_view name) { names_.emplace(name); }
  // A file created under `name` would be one already in the set.
  bool Contains(std::string_view name) const { return names_.contains(name); }

 private:
  std::set<std::string, std::less<>> names_;
};

}  // namespace platform
