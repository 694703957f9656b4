// Whole-file operations on the POSIX host, with the results a Windows tool gets.
#include "platform/file_ops.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host_paths.h"
#include "kernel_copy.h"
#include "platform/file_events.h"
#include "platform/paths.h"
#include "platform/pulse.h"
#include "platform/runtime_error.h"
#include "system_calls.h"

namespace platform {

namespace {

using posix::AsWritten;
using posix::NamesNothing;

// Distinguishes a missing file from a missing folder on its way, as Windows does.
[[noreturn]] void ThrowMissing(const fs::path& host, std::string_view text) {
  const fs::path parent = host.parent_path();
  if (!parent.empty() && !posix::IsFolder(parent)) throw RuntimeError(ErrorNumber::PathNotFound, std::string(text));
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
    if (fd_ >= 0) posix::Close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  // The close's own result: a write-back error may show only here.
  int Close() { return posix::Close(std::exchange(fd_, -1)); }

 private:
  int fd_;
};

// fsync of an entry (a file, or a folder opened for reading); the errno of a failure, else 0.
int FlushEntry(const fs::path& path, bool folder) {
  Descriptor fd(posix::Open(path, O_RDONLY | (folder ? O_DIRECTORY : 0)));
  if (fd.Get() < 0) return errno;
  return posix::Fsync(fd.Get(), path, folder) == 0 ? 0 : errno;
}

void FlushFolder(const fs::path& folder, std::string_view subject) {
  if (const int error = FlushEntry(folder.empty() ? fs::path(".") : folder, true)) ThrowFromErrno(error, std::string(subject));
}

// Writes length bytes of source (from its start) into the empty target: in the kernel while it
// can, then through a buffer. Returns 0 or the errno of the failure; a source that turns out
// shorter gives what it had.
int CopyContent(int source, int target, off_t length) {
  const posix::KernelCopy kernel = posix::CopyInKernel(source, 0, target, 0, length);
  if (kernel.error != 0) return kernel.error;
  std::vector<char> buffer;
  for (off_t done = kernel.copied; done < length;) {
    if (buffer.empty()) buffer.resize(1 << 20);
    const auto piece = static_cast<std::size_t>(std::min<off_t>(length - done, static_cast<off_t>(buffer.size())));
    const ssize_t got = posix::Pread(source, buffer.data(), piece, done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) return 0;
    for (ssize_t written = 0; written < got;) {
      const ssize_t put = posix::Pwrite(target, buffer.data() + written, static_cast<std::size_t>(got - written), done + written);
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
  Descriptor out(posix::Open(target, O_WRONLY | O_CREAT | O_EXCL, 0600));
  if (out.Get() < 0) return errno;
  int error = CopyContent(source, out.Get(), info.st_size);
  if (error == 0) {
    // Only a privileged mover can keep another owner; for anyone else the file becomes theirs,
    // as a copy does.
    [[maybe_unused]] const int owned = posix::Fchown(out.Get(), info.st_uid, info.st_gid);
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    if (posix::Fchmod(out.Get(), info.st_mode & 07777) != 0 || posix::Futimens(out.Get(), times) != 0 ||
        posix::Fsync(out.Get(), target, false) != 0) {
      error = errno;
    }
  }
  if (error == 0 && out.Close() != 0) error = errno;
  if (error == 0) error = FlushEntry(target.parent_path(), true);
  if (error != 0) {
    posix::Unlink(target);
    return error;
  }
  return 0;
}

// Windows moves a file between drives by copying it and deleting the source; folders and links
// stay where they are (error 74), and so does a read-only file (error 75).
void MoveAcrossFileSystems(const fs::path& source, const fs::path& target, const std::string& subject) {
  struct stat info {};
  if (posix::Lstat(source, &info) != 0) ThrowFromErrno(errno, subject);
  if (!S_ISREG(info.st_mode)) throw RuntimeError(ErrorNumber::RenameAcrossDrives, subject);
  // A read-only file could not be deleted once copied, as on Windows (where the copy would be
  // left beside it): refused before anything is copied. A rename on one file system is fine.
  if (HasNoWriteBit(info)) throw RuntimeError(ErrorNumber::PathFileAccessError, subject);
  Descriptor in(posix::Open(source, O_RDONLY | O_NOFOLLOW));
  if (in.Get() < 0) ThrowFromErrno(errno, subject);
  if (const int error = CopyToNewFile(in.Get(), info, target)) {
    if (error == EEXIST) throw RuntimeError(ErrorNumber::FileAlreadyExists, subject);
    if (error == ENOENT) throw RuntimeError(ErrorNumber::PathNotFound, subject);
    ThrowFromErrno(error, subject);
  }
  if (posix::Unlink(source) != 0) {
    const int error = errno;
    posix::Unlink(target);  // one file, in one place, as before the move
    ThrowFromErrno(error, subject);
  }
  ReportFileEvent(FileEvent::Deleted, source.string());
}

// A rename that never replaces, on a file system without the no-replace flag: a hard link fails
// on an existing target. Returns 0, or the errno of the failure with nothing changed.
int MoveByLink(const fs::path& source, const fs::path& target) {
  struct stat info {};
  if (posix::Lstat(source, &info) != 0 || S_ISDIR(info.st_mode)) return EINVAL;
  if (posix::Link(source, target) != 0) return errno;
  if (posix::Unlink(source) != 0) {
    const int error = errno;
    posix::Unlink(target);
    return error;
  }
  return 0;
}

}  // namespace

std::int64_t FileLength(std::string_view path) {
  struct stat info {};
  const auto [host, looked] = LookUp(path, [&info](const fs::path& entry) { return posix::Stat(entry, &info); });
  if (looked != 0) {
    if (errno == ENOENT) ThrowMissing(host, path);
    ThrowFromErrno(errno, std::string(path));
  }
  if (!S_ISREG(info.st_mode)) throw RuntimeError(ErrorNumber::FileNotFound, std::string(path));
  return static_cast<std::int64_t>(info.st_size);
}

bool EntryExists(std::string_view path) { return !path.empty() && posix::Exists(Resolve(path)); }

bool FolderExists(std::string_view path) { return !path.empty() && posix::IsFolder(Resolve(path)); }

bool IsReadOnly(std::string_view path) {
  struct stat info {};
  return !path.empty() && posix::Stat(Resolve(path), &info) == 0 && HasNoWriteBit(info);
}

void DeleteFile(std::string_view path) {
  struct stat info {};
  const auto [host, looked] = LookUp(path, [&info](const fs::path& entry) { return posix::Lstat(entry, &info); });
  if (looked != 0) {
    if (errno == ENOENT) ThrowMissing(host, path);
    ThrowFromErrno(errno, std::string(path));
  }
  if (S_ISDIR(info.st_mode)) throw RuntimeError(ErrorNumber::FileNotFound, std::string(path));
  if (HasNoWriteBit(info)) throw RuntimeError(ErrorNumber::PathFileAccessError, std::string(path));
  if (posix::Unlink(host) != 0) ThrowFromErrno(errno, std::string(path));
  ReportFileEvent(FileEvent::Deleted, host.string());
}

void MoveFile(std::string_view from, std::string_view to) {
  // The names as written first: a source that exists so, and a target whose folder does, are
  // what Resolve and ResolveNew would find. Only a miss is resolved.
  fs::path source = AsWritten(from);
  fs::path target = AsWritten(to);
  if (posix::Rename(source, target, false) == 0) {
    ReportFileEvent(FileEvent::Moved, source.string(), target.string());
    return;
  }
  source = Resolve(from);
  target = ResolveNew(to);
  const std::string subject = std::string(from) + " -> " + std::string(to);
  int error = posix::Rename(source, target, false) == 0 ? 0 : errno;
  if (error == EINVAL || error == ENOSYS) error = MoveByLink(source, target);
  if (error == 0) {
    ReportFileEvent(FileEvent::Moved, source.string(), target.string());
    return;
  }
  if (error == EXDEV) {
    // The no-replace test the rename would have made, before anything is copied.
    if (posix::Exists(target)) throw RuntimeError(ErrorNumber::FileAlreadyExists, subject);
    MoveAcrossFileSystems(source, target, subject);
    return;
  }
  if (error == ENOENT) {
    if (!posix::Exists(source)) ThrowMissing(source, from);
    throw RuntimeError(ErrorNumber::PathNotFound, std::string(to));
  }
  ThrowFromErrno(error, subject);
}

void ReplaceWith(std::string_view original, std::string_view replacement) {
  const fs::path target = Resolve(original);
  const fs::path source = Resolve(replacement);
  struct stat info {};
  if (posix::Lstat(target, &info) != 0) {
    if (errno == ENOENT) ThrowMissing(target, original);
    ThrowFromErrno(errno, std::string(original));
  }
  if (!S_ISREG(info.st_mode) || HasNoWriteBit(info)) throw RuntimeError(ErrorNumber::PathFileAccessError, std::string(original));
  // One step: the original's name always names a whole file, the old one or the new one.
  if (posix::Rename(source, target, true) != 0) ThrowFromErrno(errno, std::string(replacement) + " -> " + std::string(original));
  ReportFileEvent(FileEvent::Moved, source.string(), target.string());
  FlushFolder(target.parent_path(), original);
}

void MakeFolder(std::string_view path) {
  const fs::path host = ResolveNew(path);
  if (posix::Mkdir(host, 0777) == 0) return;
  if (errno == EEXIST) throw RuntimeError(ErrorNumber::PathFileAccessError, std::string(path));
  if (errno == ENOENT) throw RuntimeError(ErrorNumber::PathNotFound, std::string(path));
  ThrowFromErrno(errno, std::string(path));
}

void CopyPermissions(std::string_view original, std::string_view replacement) {
  struct stat info {};
  if (posix::Stat(Resolve(original), &info) != 0) ThrowFromErrno(errno, std::string(original));
  mode_t bits = info.st_mode & 07777;
  if (HasNoWriteBit(info)) bits |= S_IWUSR;
  if (posix::Chmod(Resolve(replacement), bits) != 0) ThrowFromErrno(errno, std::string(replacement));
}

namespace {

void FlushFilesNow(std::span<const std::string> paths) {
  if (paths.size() == 1) {
    const fs::path host = Resolve(paths.front());
    if (const int error = FlushEntry(host, false)) ThrowFromErrno(error, paths.front());
    FlushFolder(host.parent_path(), paths.front());
    return;
  }
  // One syncfs per file system covers every file and name on it, however many there are.
  std::map<dev_t, std::vector<fs::path>> byFileSystem;
  // Names relative to the process's folder are made whole with one look-up of it for all.
  std::optional<fs::path> here;
  for (const auto& path : paths) {
    struct stat info {};
    auto [host, looked] = LookUp(path, [&info](const fs::path& entry) { return posix::Stat(entry, &info); });
    if (looked != 0) ThrowFromErrno(errno, path);
    if (host.is_relative()) {
      if (!here) here = CurrentFolder();
      host = *here / host;
    }
    byFileSystem[info.st_dev].push_back(std::move(host));
  }
  for (const auto& [device, files] : byFileSystem) {
    Descriptor fd(posix::Open(files.front(), O_RDONLY));
    if (fd.Get() < 0 || posix::Syncfs(fd.Get(), files) != 0) ThrowFromErrno(errno, files.front().string());
  }
}

}  // namespace

// While a window's job waits, on one thread beside it (pulse.h), not one thread per flush.
void FlushFiles(std::span<const std::string> paths) { WhilePulsing([&] { FlushFilesNow(paths); }); }

void FlushFolderOf(std::string_view path) { FlushFolder(ResolveNew(path).parent_path(), path); }

}  // namespace platform
