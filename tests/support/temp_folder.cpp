#include "temp_folder.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include <sys/stat.h>

#include "platform/paths.h"

namespace testing_support {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "benchkit-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  std::error_code ec;
  previous_ = fs::current_path(ec);
  platform::ResetCurrentFolders();
  fs::current_path(path_);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  platform::ResetCurrentFolders();
  fs::current_path(previous_.empty() ? fs::temp_directory_path() : previous_, ec);
  // Read-only folders made by a test must not stop the clean-up.
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

OtherFileSystemFolder::OtherFileSystemFolder() {
  std::string pattern = "/dev/shm/benchkit-test-XXXXXX";
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp in /dev/shm failed");
  path_ = pattern;
}

OtherFileSystemFolder::~OtherFileSystemFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

bool OtherFileSystemFolder::IsOtherThan(const fs::path& folder) const {
  struct stat mine {}, theirs {};
  return ::stat(path_.c_str(), &mine) == 0 && ::stat(folder.c_str(), &theirs) == 0 && mine.st_dev != theirs.st_dev;
}

}  // namespace testing_support
