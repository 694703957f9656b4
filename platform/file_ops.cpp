#include "file_ops.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "paths.h"
#include "runtime_error.h"

namespace platform {

namespace {

// Distinguishes a missing file from a missing folder on its way, as Windows does.
[[noreturn]] void ThrowMissing(const fs::path& host, std::string_view text) {
  std::error_code ec;
  const fs::path parent = host.parent_path();
  if (!parent.empty() && !fs::is_directory(parent, ec)) throw RuntimeError(ErrorNumber::PathNotFound, std::string(text));
  throw RuntimeError(ErrorNumber::FileNotFound, std::string(text));
}

}  // namespace

std::int64_t FileLength(std::string_view path) {
  const fs::path host = Resolve(path);
  struct stat info {};
  if (::stat(host.c_str(), &info) != 0) {
    if (errno == ENOENT) ThrowMissing(host, path);
    ThrowFromErrno(errno, std::string(path));
  }
  if (!S_ISREG(info.st_mode)) throw RuntimeError(ErrorNumber::FileNotFound, std::string(path));
  return static_cast<std::int64_t>(info.st_size);
}

bool EntryExists(std::string_view path) {
  std::error_code ec;
  return !path.empty() && fs::exists(fs::symlink_status(Resolve(path), ec));
}

bool FolderExists(std::string_view path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(Resolve(path), ec);
}

void DeleteFile(std::string_view path) {
  const fs::path host = Resolve(path);
  struct stat info {};
  if (::lstat(host.c_str(), &info) != 0) {
    if (errno == ENOENT) ThrowMissing(host, path);
    ThrowFromErrno(errno, std::string(path));
  }
  if (S_ISDIR(info.st_mode)) throw RuntimeError(ErrorNumber::FileNotFound, std::string(path));
  if (::unlink(host.c_str()) != 0) ThrowFromErrno(errno, std::string(path));
}

void MoveFile(std::string_view from, std::string_view to) {
  const fs::path source = Resolve(from);
  const fs::path target = Resolve(to);
  const std::string subject = std::string(from) + " -> " + std::string(to);
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return;
  int error = errno;
  if (error == EINVAL || error == ENOSYS) {
    // A file system without the no-replace flag: a hard link fails on an existing target.
    struct stat info {};
    if (::lstat(source.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
      if (::link(source.c_str(), target.c_str()) == 0) {
        if (::unlink(source.c_str()) == 0) return;
        error = errno;
        ::unlink(target.c_str());
        ThrowFromErrno(error, subject);
      }
      error = errno;
    }
  }
  if (error == ENOENT) {
    if (!fs::exists(fs::symlink_status(source))) ThrowMissing(source, from);
    throw RuntimeError(ErrorNumber::PathNotFound, std::string(to));
  }
  ThrowFromErrno(error, subject);
}

void MakeFolder(std::string_view path) {
  const fs::path host = Resolve(path);
  if (::mkdir(host.c_str(), 0777) == 0) return;
  if (errno == EEXIST) throw RuntimeError(ErrorNumber::PathFileAccessError, std::string(path));
  if (errno == ENOENT) throw RuntimeError(ErrorNumber::PathNotFound, std::string(path));
  ThrowFromErrno(errno, std::string(path));
}

}  // namespace platform
