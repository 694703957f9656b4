/*
 * Compares files and folders by asking the file system, after Resolve or ResolveNew has turned
 * path texts into host paths; a look-up that fails counts as not the same.
 */
#include "file_identity.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "paths.h"

namespace platform {

bool SameFile(const BinaryFile& a, const BinaryFile& b) {
  struct stat first {}, second {};
  if (::fstat(a.Descriptor(), &first) != 0 || ::fstat(b.Descriptor(), &second) != 0) return false;
  // Inode numbers are unique only within one device, so both must match.
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool InSameFolder(std::string_view a, std::string_view b) {
  std::error_code ec;
  const bool same = fs::equivalent(Resolve(a).parent_path(), Resolve(b).parent_path(), ec);
  return !ec && same;
}

bool SameFolder(std::string_view a, std::string_view b) {
  std::error_code ec;
  const fs::path first = Resolve(a);
  // The directory test comes first because equivalent also holds for two names of one regular
  // file.
  const bool same = fs::is_directory(first, ec) && fs::equivalent(first, Resolve(b), ec);
  return !ec && same;
}

bool IsSameEntry(std::string_view path, std::string_view newName) {
  std::error_code ec;
  const bool same = fs::equivalent(Resolve(path), ResolveNew(newName), ec);
  return !ec && same;
}

}  // namespace platform
