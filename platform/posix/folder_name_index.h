#pragma once
// The names of the folders in which the POSIX host layer had to find a name in another letter
// case, kept so that a job naming thousands of files otherwise than they are spelt on the disk
// (a list typed in capitals, an output folder typed in another case) reads each folder once,
// not once per file. A folder's names are used while it is the same folder with the same
// modification and change times as when they were last looked at. The layer's own creates,
// renames and deletes, at its system call seam, update the names and take the folder's new
// times, so they keep the index current without a read; a change anyone else makes leaves the
// times the index knows behind, and the folder is read again at its next lookup. (A change by
// another program in the instant between the seam's look at a folder and its own change there
// is taken for the layer's own and goes unseen until the folder changes again.)
//
// FindCaseInsensitive (host_paths.h) answers from it.

#include <filesystem>
#include <optional>

namespace platform::posix {

// Around one of the layer's own changes to the entries of a folder: made before the call that
// adds or removes `entry`, told after it succeeded. Costs nothing while no folder is indexed.
class IndexedFolderChange {
 public:
  explicit IndexedFolderChange(const std::filesystem::path& entry);
  void Added() const { Done(true); }
  void Removed() const { Done(false); }

 private:
  void Done(bool added) const;

  const std::filesystem::path& entry_;
  bool current_ = false;  // the entry's folder is indexed, and its names are those on the disk
};

// Forgets every folder's names. For tests.
void ForgetIndexedFolders();

}  // namespace platform::posix
