#pragma once
// Records the deletes, moves and flushes the host layer makes while it lives, as lines with
// paths relative to one folder ("flushed out/a.sfa", "folder flushed out", "deleted a.adx",
// "moved a.afs.tmp -> a.afs"), so a test can show their order. Names are spelt as stored on the
// disk, with "/" between folders, on every host.

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class FileEventLog {
 public:
  explicit FileEventLog(std::filesystem::path base);
  ~FileEventLog();
  FileEventLog(const FileEventLog&) = delete;
  FileEventLog& operator=(const FileEventLog&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  // A host path as the lines show it: relative to the folder, or whole on another drive.
  std::string Shown(const std::filesystem::path& host) const;

 private:
  std::filesystem::path base_;
  std::vector<std::string> lines_;
};

}  // namespace testing_support
