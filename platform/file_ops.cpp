#include "file_ops.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "file_events.h"
#include "kernel_copy.h"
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

// Runs `look` (a stat-like call: 0, or -1 and errno) on the entry a path text names: on the name
// as written first, and on the entry Resolve finds when nothing is there under that spelling.
// Returns the host path of the last look and its result; errno stays that of its failure.
template <typename Look>
std::pair<fs::path, int> LookUp(std::string_view text, Look look) {
  fs::path host = AsWritten(text);
  int result = look(host);
  if (result != 0 && NamesNothing(errno)) {
    host = Resolve(text);
    result = look(host);
  }
  return {std::move(host), result};
}

bool HasNoWriteBit(const struct stat& info) { return S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0; }

// Closes a descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  // The close's own result: a write-back error may show only here.
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd);
  }

 private:
  int fd_;
};

// fsync of an entry (a file, or a folder opened for reading); the errno of a failure, else 0.
int FlushEntry(const fs::path& path) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) return errno;
  if (::fsync(fd.Get()) != 0) return errno;
  return 0;
}

void FlushFolder(const fs::path& folder, std::string_view subject) {
  const fs::path target = folder.empty() ? fs::path(".") : folder;
  if (const int error = FlushEntry(target)) ThrowFromErrno(error, std::string(subject));
  ReportFileEvent(FileEvent::FolderFlushed, target.string());
}

// Appends length bytes of source (from its start) to target. Returns 0 or the errno of the
// failure; a source that turns out shorter gives what it had.
int CopyContent(int source, int target, off_t length) {
  std::vector<char> buffer;
  bool kernel = true;
  for (off_t done = 0; done < length;) {
    const auto piece = static_cast<std::size_t>(std::min<off_t>(length - done, kKernelCopyPiece));
    if (kernel) {
      loff_t in = done;
      const ssize_t moved = ::copy_file_range(source, &in, target, nullptr, piece, 0);
      if (moved > 0) {
        done += moved;
        continue;
      }
      if (moved < 0 && errno == EINTR) continue;
      if (moved < 0 && !KernelCopyUnsupported(errno)) return errno;
      kernel = false;  // not between these file systems, or nothing moved: read() decides
      buffer.resize(1 << 20);
    }
    const ssize_t got = ::pread(source, buffer.data(), std::min(piece, buffer.size()), done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) return 0;
    for (ssize_t written = 0; written < got;) {
      const ssize_t put = ::write(target, buffer.data() + written, static_cast<std::size_t>(got - written));
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) return errno;
      if (put == 0) return ENOSPC;
      written += put;
    }
    done += got;
  }
  return 0;
}

// The copy half of a move to another file system: the source's bytes, permission bits and
// times in a new file at target, flushed with its folder. Returns 0 or the errno of the
// failure, having removed whatever it made.
int CopyToNewFile(int source, const struct stat& info, const fs::path& target) {
  Descriptor out(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (out.Get() < 0) return errno;
  int error = CopyContent(source, out.Get(), info.st_size);
  if (error == 0) {
    // Only a privileged mover can keep another owner; for anyone else the file becomes theirs,
    // as a copy does.
    [[maybe_unused]] const int owned = ::fchown(out.Get(), info.st_uid, info.st_gid);
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    if (::fchmod(out.Get(), info.st_mode & 07777) != 0 || ::futimens(out.Get(), times) != 0 || ::fsync(out.Get()) != 0) error = errno;
  }
  if (error == 0 && out.Close() != 0) error = errno;
  if (error == 0) {
    ReportFileEvent(FileEvent::Flushed, target.string());
    error = FlushEntry(target.parent_path());
  }
  if (error != 0) {
    ::unlink(target.c_str());
    return error;
  }
  ReportFileEvent(FileEvent::FolderFlushed, target.parent_path().string());
  return 0;
}

// Windows moves a file between drives by copying it and deleting the source; folders and links
// stay where they are (error 74), and so does a read-only file (error 75).
void MoveAcrossFileSystems(const fs::path& source, const fs::path& target, const std::string& subject) {
  struct stat info {};
  if (::lstat(source.c_str(), &info) != 0) ThrowFromErrno(errno, subject);
  if (!S_ISREG(info.st_mode)) throw RuntimeError(ErrorNumber::RenameAcrossDrives, subject);
  // A read-only file could not be deleted once copied, as on Windows (where the copy would be
  // left beside it): refused before anything is copied. A rename on one file system is fine.
  if (HasNoWriteBit(info)) throw RuntimeError(ErrorNumber::PathFileAccessError, subject);
  Descriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (in.Get() < 0) ThrowFromErrno(errno, subject);
  if (const int error = CopyToNewFile(in.Get(), info, target)) {
    if (error == EEXIST) throw RuntimeError(ErrorNumber::FileAlreadyExists, subject);
    if (error == ENOENT) throw RuntimeError(ErrorNumber::PathNotFound, subject);
    ThrowFromErrno(error, subject);
  }
  if (::unlink(source.c_str()) != 0) {
    const int error = errno;
    ::unlink(target.c_str());  // one file, in one place, as before the move
    ThrowFromErrno(error, subject);
  }
  ReportFileEvent(FileEvent::Deleted, source.string());
}

}  // namespace

std::int64_t FileLength(std::string_view path) {
  struct stat info {};
  const auto [host, looked] = LookUp(path, [&info](const fs::path& entry) { return ::stat(entry.c_str(), &info); });
  if (looked != 0) {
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

bool IsReadOnly(std::string_view path) {
  struct stat info {};
  return !path.empty() && ::stat(Resolve(path).c_str(), &info) == 0 && HasNoWriteBit(info);
}

void DeleteFile(std::string_view path) {
  struct stat info {};
  const auto [host, looked] = LookUp(path, [&info](const fs::path& entry) { return ::lstat(entry.c_str(), &info); });
  if (looked != 0) {
    if (errno == ENOENT) ThrowMissing(host, path);
    ThrowFromErrno(errno, std::string(path));
  }
  if (S_ISDIR(info.st_mode)) throw RuntimeError(ErrorNumber::FileNotFound, std::string(path));
  if (HasNoWriteBit(info)) throw RuntimeError(ErrorNumber::PathFileAccessError, std::string(path));
  if (::unlink(host.c_str()) != 0) ThrowFromErrno(errno, std::string(path));
  ReportFileEvent(FileEvent::Deleted, host.string());
}

void MoveFile(std::string_view from, std::string_view to) {
  // The names as written first: a source that exists so, and a target whose folder does, are
  // what Resolve and ResolveNew would find. Only a miss is resolved.
  fs::path source = AsWritten(from);
  fs::path target = AsWritten(to);
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
    ReportFileEvent(FileEvent::Moved, source.string(), target.string());
    return;
  }
  source = Resolve(from);
  target = ResolveNew(to);
  const std::string subject = std::string(from) + " -> " + std::string(to);
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
    ReportFileEvent(FileEvent::Moved, source.string(), target.string());
    return;
  }
  int error = errno;
  if (error == EINVAL || error == ENOSYS) {
    // A file system without the no-replace flag: a hard link fails on an existing target.
    struct stat info {};
    if (::lstat(source.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
      if (::link(source.c_str(), target.c_str()) == 0) {
        if (::unlink(source.c_str()) == 0) {
          ReportFileEvent(FileEvent::Moved, source.string(), target.string());
          return;
        }
        error = errno;
        ::unlink(target.c_str());
        ThrowFromErrno(error, subject);
      }
      error = errno;
    }
  }
  if (error == EXDEV) {
    // The no-replace test the rename would have made, before anything is copied.
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) == 0) throw RuntimeError(ErrorNumber::FileAlreadyExists, subject);
    MoveAcrossFileSystems(source, target, subject);
    return;
  }
  if (error == ENOENT) {
    if (!fs::exists(fs::symlink_status(source))) ThrowMissing(source, from);
    throw RuntimeError(ErrorNumber::PathNotFound, std::string(to));
  }
  ThrowFromErrno(error, subject);
}

void MakeFolder(std::string_view path) {
  const fs::path host = ResolveNew(path);
  if (::mkdir(host.c_str(), 0777) == 0) return;
  if (errno == EEXIST) throw RuntimeError(ErrorNumber::PathFileAccessError, std::string(path));
  if (errno == ENOENT) throw RuntimeError(ErrorNumber::PathNotFound, std::string(path));
  ThrowFromErrno(errno, std::string(path));
}

void CopyPermissions(std::string_view original, std::string_view replacement) {
  struct stat info {};
  if (::stat(Resolve(original).c_str(), &info) != 0) ThrowFromErrno(errno, std::string(original));
  mode_t bits = info.st_mode & 07777;
  if (HasNoWriteBit(info)) bits |= S_IWUSR;
  if (::chmod(Resolve(replacement).c_str(), bits) != 0) ThrowFromErrno(errno, std::string(replacement));
}

void FlushFiles(std::span<const std::string> paths) {
  if (paths.size() == 1) {
    const fs::path host = Resolve(paths.front());
    if (const int error = FlushEntry(host)) ThrowFromErrno(error, paths.front());
    ReportFileEvent(FileEvent::Flushed, host.string());
    FlushFolder(host.parent_path(), paths.front());
    return;
  }
  // One syncfs per file system covers every file and name on it, however many there are.
  std::map<dev_t, std::vector<fs::path>> byFileSystem;
  // Names relative to the process's folder are made whole with one look-up of it for all.
  std::optional<fs::path> here;
  for (const auto& path : paths) {
    struct stat info {};
    auto [host, looked] = LookUp(path, [&info](const fs::path& entry) { return ::stat(entry.c_str(), &info); });
    if (looked != 0) ThrowFromErrno(errno, path);
    if (host.is_relative()) {
      if (!here) here = CurrentFolder();
      host = *here / host;
    }
    byFileSystem[info.st_dev].push_back(std::move(host));
  }
  for (const auto& [device, files] : byFileSystem) {
    Descriptor fd(::open(files.front().c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0 || ::syncfs(fd.Get()) != 0) ThrowFromErrno(errno, files.front().string());
    std::set<fs::path> folders;
    for (const auto& file : files) {
      ReportFileEvent(FileEvent::Flushed, file.string());
      folders.insert(file.parent_path());
    }
    for (const auto& folder : folders) ReportFileEvent(FileEvent::FolderFlushed, folder.string());
  }
}

void FlushFolderOf(std::string_view path) { FlushFolder(ResolveNew(path).parent_path(), path); }

}  // namespace platform
