#pragma once
// Files a run names, from all of its patterns: each pattern's matches are names in the folder
// its text names, and two patterns may name one folder in other words ("a.afs" and
// "./a.afs.tmp"), so a file is looked for by its name first and its folder only then.

#include <string>
#include <vector>

#include "platform/name_set.h"

namespace tightpack {

class RunArchives {
 public:
  // `prefix` is the folder text in front of `name`, as the pattern gave it (FolderPrefix).
  void Add(const std::string& prefix, const std::string& name);
  // The file `prefix + name` is one that was added.
  bool Holds(const std::string& prefix, const std::string& name) const;

 private:
  struct Folder {
    std::string prefix;
    platform::NameSet names;
  };
  std::vector<Folder> folders_;  // one per prefix text
};

}  // namespace tightpack
