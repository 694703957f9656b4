#pragma once
// Names of files in one folder, compared as this host's file system compares the names of files
// a job creates or renames to (byte for byte here; on Windows without letter case). A folder job
// keeps the names its run reads and writes in one, so that no output replaces a source or an
// earlier output of the same run.

#include <set>
#include <string>
#include <string_view>

namespace platform {

class NameSet {
 public:
  void Add(std::string_view name) { keys_.insert(KeyOf(name)); }
  // A file created under `name` would be one already in the set.
  bool Contains(std::string_view name) const { return keys_.contains(KeyOf(name)); }

 private:
  // The name as the file system tells names apart (name_set.cpp, win32/name_set.cpp).
  static std::string KeyOf(std::string_view name);

  std::set<std::string> keys_;
};

}  // namespace platform
