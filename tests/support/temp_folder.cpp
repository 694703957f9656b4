/*
 * Makes randomly named folders for tests and removes them with all they hold, read-only entries
 * included. TempFolder also makes its folder the current one and goes back to the previous one
 * before the removal, so nested objects must end in reverse order.
 */
#include "temp_folder.h"

#include <random>
#include <stdexcept>
#include <system_error>

#include "platform/paths.h"
#include "support/host.h"

namespace testing_support {

namespace fs = std::filesystem;

namespace {

// Read-only folders and files made by a test must not stop the clean-up (a read-only file
// cannot be deleted on Windows).
void RemoveTree(const fs::path& path) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(path, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // The iterator enters a folder only at the next increment, so its permissions are widened in
    // time. Links are passed over because fs::permissions would change their target, which may lie
    // outside the tree.
    if (!it->is_symlink(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path, ec);
}

}  // namespace

fs::path NewTempFolder(const std::string& prefix, const fs::path& in) {
  static std::mt19937_64 random{std::random_device{}()};
  const fs::path parent = in.empty() ? fs::temp_directory_path() : in;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path folder = parent / (prefix + std::to_string(random() % 1000000000000));
    std::error_code ec;
    // Other failures, such as a missing parent, are also tried again and end in the throw after
    // 100 attempts.
    if (fs::create_directory(folder, ec)) return folder;  // false: the name is taken
  }
  throw std::runtime_error("cannot make a temporary folder in " + parent.string());
}

TempFolder::TempFolder() : path_(NewTempFolder("benchkit-test-")) {
  std::error_code ec;
  previous_ = fs::current_path(ec);
  platform::ResetCurrentFolders();
  fs::current_path(path_);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  platform::ResetCurrentFolders();
  // Windows does not delete a folder that is some process's current one, so the process leaves
  // before RemoveTree.
  fs::current_path(previous_.empty() ? fs::temp_directory_path() : previous_, ec);
  RemoveTree(path_);
}

OtherFileSystemFolder::OtherFileSystemFolder() {
  if (const auto other = OtherFileSystem()) path_ = NewTempFolder("benchkit-test-", *other);
}

OtherFileSystemFolder::~OtherFileSystemFolder() {
  if (!path_.empty()) RemoveTree(path_);
}

bool OtherFileSystemFolder::IsOtherThan(const fs::path& folder) const { return !path_.empty() && !OnOneFileSystem(path_, folder); }

}  // namespace testing_support
