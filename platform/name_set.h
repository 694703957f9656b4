#pragma once
// Names of files in one folder, compared as this host's file system compares the names of files
// a job creates or renames to (byte for byte here; on Windows without letter case), and on them
// the folder jobs' rule that no output replaces a source or an earlier output of the same run.

#include <initializer_list>
#include <set>
#include <span>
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

// The files a folder job's run reads and writes. A source whose outputs would replace one of
// them is left out: nothing is written for it and it is never deleted, since the file it would
// replace may be the only copy of a stream, or what an earlier source of the run became.
class RunFiles {
 public:
  // The run's sources, when its outputs go beside them; none when they go to a folder apart.
  explicit RunFiles(std::span<const std::string> sources = {}) {
    for (const std::string& source : sources) names_.Add(source);
  }

  // Runs write() unless one of the outputs would replace a file of the run, and says whether it
  // ran. When write() returns true (it wrote the outputs), they are files of the run from then on.
  template <typename Write>
  bool WriteUnlessReplacing(std::initializer_list<std::string_view> outputs, Write&& write) {
    for (const std::string_view output : outputs) {
      if (names_.Contains(output)) return false;
    }
    if (write()) {
      for (const std::string_view output : outputs) names_.Add(output);
    }
    return true;
  }

 private:
  NameSet names_;
};

}  // namespace platform
