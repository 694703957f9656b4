// Whether two names reach one file or folder on the POSIX host: the device and inode they lead
// to.
#include "platform/file_identity.h"

#include <cerrno>

#include "open_file.h"
#include "platform/paths.h"
#include "platform/runtime_error.h"
#include "system_calls.h"

namespace platform {

namespace {

bool SameInode(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Both paths lead to one existing entry (followed through links).
bool OneEntry(const fs::path& a, const fs::path& b, bool folders) {
  struct stat first {}, second {};
  if (posix::Stat(a, &first) != 0 || posix::Stat(b, &second) != 0) return false;
  return (!folders || S_ISDIR(first.st_mode)) && SameInode(first, second);
}

}  // namespace

bool SameFile(const BinaryFile& a, const BinaryFile& b) {
  struct stat first {}, second {};
  if (posix::Fstat(posix::DescriptorOf(a), &first) != 0) ThrowFromErrno(errno, a.Name());
  if (posix::Fstat(posix::DescriptorOf(b), &second) != 0) ThrowFromErrno(errno, b.Name());
  return SameInode(first, second);
}

bool InSameFolder(std::string_view a, std::string_view b) {
  return OneEntry(Resolve(a).parent_path(), Resolve(b).parent_path(), false);
}

bool SameFolder(std::string_view a, std::string_view b) { return OneEntry(Resolve(a), Resolve(b), true); }

bool IsSameEntry(std::string_view path, std::string_view newName) { return OneEntry(Resolve(path), ResolveNew(newName), false); }

}  // namespace platform
