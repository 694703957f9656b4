#include "system_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <set>
#include <thread>
#include <vector>

#include "folder_name_index.h"
#include "platform/file_events.h"
#include "platform/pulse.h"

namespace platform::posix {

namespace {

struct Injection {
  Call call;
  int callNumber;  // the call's number among those of its kind, counted from the injection's time
  int error;
};

struct Seam {
  std::array<int, static_cast<std::size_t>(Call::Count)> made{};
  std::vector<Injection> injections;
  std::array<std::chrono::milliseconds, static_cast<std::size_t>(Call::Count)> slowedBy{};
};

Seam& State() {
  static Seam seam;
  return seam;
}

// Lets a window's job pulse (pulse.h), counts the call and answers whether it is one a test made
// fail: then errno is set (or, for a short count, the error is 0) and the call must not reach
// the system. A call a test slowed takes its time first.
std::optional<int> Injected(Call call) {
  platform::Pulse();
  auto& seam = State();
  const int number = ++seam.made[static_cast<std::size_t>(call)];
  const auto found = std::find_if(seam.injections.begin(), seam.injections.end(),
                                  [&](const Injection& injection) { return injection.call == call && injection.callNumber == number; });
  if (const auto delay = seam.slowedBy[static_cast<std::size_t>(call)]; delay.count() > 0) std::this_thread::sleep_for(delay);
  if (found == seam.injections.end()) return std::nullopt;
  const int error = found->error;
  seam.injections.erase(found);
  errno = error;
  return error;
}

// A call that fails as injected: -1 with errno set.
template <typename Result = int>
Result Failed() {
  return static_cast<Result>(-1);
}

// Half of what was asked for, at least one byte: a short count.
std::size_t Shortened(std::size_t count) { return std::max<std::size_t>(1, count / 2); }

// A call that may block long in one go (a flush on a slow disk): while a window's job waits
// for it, on a thread of its own (pulse.h). errno is what the call left.
template <typename Blocking>
int WhileAlive(Blocking call) {
  int error = 0;
  const int result = platform::WhilePulsing([&] {
    const int made = call();
    error = errno;
    return made;
  });
  errno = error;
  return result;
}

template <typename Count>
Count Counted(Count moved) {
  if (moved > 0) platform::CountBytesWritten(static_cast<std::int64_t>(moved));
  return moved;
}

}  // namespace

const char* NameOf(Call call) {
  static constexpr std::array<const char*, static_cast<std::size_t>(Call::Count)> names{
      "open",  "close", "pread", "pwrite", "fsync",  "syncfs",   "ftruncate",       "fstat", "stat",    "lstat",  "rename", "link",
      "unlink", "mkdir", "chdir", "chmod", "fchmod", "fchown", "futimens", "copy_file_range", "lseek", "opendir", "readdir"};
  return names[static_cast<std::size_t>(call)];
}

int Open(const std::filesystem::path& path, int flags, mode_t mode) {
  if (Injected(Call::Open)) return Failed();
  if (!(flags & O_CREAT)) return ::open(path.c_str(), flags | O_CLOEXEC, mode);
  const IndexedFolderChange change(path);
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  if (fd >= 0) change.Added();
  return fd;
}

int Close(int fd) {
  if (Injected(Call::Close)) {
    ::close(fd);  // the descriptor is gone whatever close says
    return Failed();
  }
  return ::close(fd);
}

ssize_t Pread(int fd, void* buffer, std::size_t count, off_t offset) {
  if (const auto error = Injected(Call::Read)) {
    if (*error != 0) return Failed<ssize_t>();
    count = Shortened(count);
  }
  return ::pread(fd, buffer, count, offset);
}

ssize_t Pwrite(int fd, const void* buffer, std::size_t count, off_t offset) {
  if (const auto error = Injected(Call::Write)) {
    if (*error != 0) return Failed<ssize_t>();
    count = Shortened(count);
  }
  return Counted(::pwrite(fd, buffer, count, offset));
}

int Fsync(int fd, const std::filesystem::path& path, bool folder) {
  return WhileAlive([&] {
    if (Injected(Call::Fsync)) return Failed();
    const int result = ::fsync(fd);
    if (result == 0) ReportFileEvent(folder ? FileEvent::FolderFlushed : FileEvent::Flushed, path.string());
    return result;
  });
}

int Syncfs(int fd, std::span<const std::filesystem::path> covered) {
  const int result = WhileAlive([&] { return Injected(Call::Syncfs) ? Failed() : ::syncfs(fd); });
  if (result != 0 || !WatchingFileEvents()) return result;
  // What the call put on the disk: every named file of its file system, and their folders.
  struct stat flushed {};
  if (::fstat(fd, &flushed) != 0) return result;
  std::set<std::filesystem::path> folders;
  for (const auto& path : covered) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || info.st_dev != flushed.st_dev) continue;
    ReportFileEvent(FileEvent::Flushed, path.string());
    folders.insert(path.parent_path());
  }
  for (const auto& folder : folders) ReportFileEvent(FileEvent::FolderFlushed, folder.string());
  return result;
}

int Ftruncate(int fd, off_t length) {
  if (Injected(Call::Ftruncate)) return Failed();
  return ::ftruncate(fd, length);
}

int Fstat(int fd, struct stat* info) {
  if (Injected(Call::Fstat)) return Failed();
  return ::fstat(fd, info);
}

int Stat(const std::filesystem::path& path, struct stat* info) {
  if (Injected(Call::Stat)) return Failed();
  return ::stat(path.c_str(), info);
}

int Lstat(const std::filesystem::path& path, struct stat* info) {
  if (Injected(Call::Lstat)) return Failed();
  return ::lstat(path.c_str(), info);
}

int Rename(const std::filesystem::path& from, const std::filesystem::path& to, bool replace) {
  if (Injected(Call::Rename)) return Failed();
  const IndexedFolderChange leaving(from), arriving(to);
  const int result = replace ? ::rename(from.c_str(), to.c_str()) : ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  if (result == 0) {
    leaving.Removed();
    arriving.Added();
  }
  return result;
}

int Link(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (Injected(Call::Link)) return Failed();
  const IndexedFolderChange change(to);
  const int result = ::link(from.c_str(), to.c_str());
  if (result == 0) change.Added();
  return result;
}

int Unlink(const std::filesystem::path& path) {
  if (Injected(Call::Unlink)) return Failed();
  const IndexedFolderChange change(path);
  const int result = ::unlink(path.c_str());
  if (result == 0) change.Removed();
  return result;
}

int Mkdir(const std::filesystem::path& path, mode_t mode) {
  if (Injected(Call::Mkdir)) return Failed();
  const IndexedFolderChange change(path);
  const int result = ::mkdir(path.c_str(), mode);
  if (result == 0) change.Added();
  return result;
}

int Chdir(const std::filesystem::path& path) {
  if (Injected(Call::Chdir)) return Failed();
  return ::chdir(path.c_str());
}

int Chmod(const std::filesystem::path& path, mode_t mode) {
  if (Injected(Call::Chmod)) return Failed();
  return ::chmod(path.c_str(), mode);
}

int Fchmod(int fd, mode_t mode) {
  if (Injected(Call::Fchmod)) return Failed();
  return ::fchmod(fd, mode);
}

int Fchown(int fd, uid_t owner, gid_t group) {
  if (Injected(Call::Fchown)) return Failed();
  return ::fchown(fd, owner, group);
}

int Futimens(int fd, const struct timespec times[2]) {
  if (Injected(Call::Futimens)) return Failed();
  return ::futimens(fd, times);
}

ssize_t CopyFileRange(int in, off_t* inOffset, int out, off_t* outOffset, std::size_t count) {
  if (const auto error = Injected(Call::CopyFileRange)) {
    if (*error != 0) return Failed<ssize_t>();
    count = Shortened(count);
  }
  return Counted(::copy_file_range(in, inOffset, out, outOffset, count, 0));
}

off_t Lseek(int fd, off_t offset, int whence) {
  if (Injected(Call::Lseek)) return Failed<off_t>();
  return ::lseek(fd, offset, whence);
}

OpenedFolder OpenFolder(const std::filesystem::path& path) {
  if (Injected(Call::OpenFolder)) return nullptr;
  return OpenedFolder(::opendir(path.c_str()));
}

dirent* ReadFolder(DIR* folder) {
  if (Injected(Call::ReadFolder)) return nullptr;  // errno as injected
  errno = 0;
  return ::readdir(folder);
}

void FolderCloser::operator()(DIR* folder) const { ::closedir(folder); }

bool Exists(const std::filesystem::path& path, bool follow) {
  struct stat info {};
  return (follow ? Stat(path, &info) : Lstat(path, &info)) == 0;
}

bool IsFolder(const std::filesystem::path& path) {
  struct stat info {};
  return Stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

void InjectFailure(Call call, int nth, int error) {
  auto& seam = State();
  seam.injections.push_back({call, seam.made[static_cast<std::size_t>(call)] + nth, error});
}

void ClearInjectedFailures() {
  auto& seam = State();
  seam.injections.clear();
  seam.made.fill(0);
  seam.slowedBy.fill({});
}

void SlowCalls(Call call, std::chrono::milliseconds delay) { State().slowedBy[static_cast<std::size_t>(call)] = delay; }

int CallsMade(Call call) { return State().made[static_cast<std::size_t>(call)]; }

}  // namespace platform::posix
