/*
 * Wraps the POSIX layer's system calls so that tests can count, slow, shorten or fail them. A
 * wrapper asks Injected first and, as a rule, reaches the system only when the call was left alone
 * or merely shortened. Wrappers that create, rename or delete names also hold an
 * IndexedFolderChange across the system call, so that the folder name index follows. Failures come
 * back with errno set, but Spawn returns the errno itself, and Dlopen and Dlsym fill in a text.
 */
#include "system_calls.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "folder_name_index.h"
#include "platform/file_events.h"
#include "platform/injection_table.h"
#include "platform/pulse.h"

namespace platform::posix {

namespace {

InjectionTable<Call, int>& Table() {
  static InjectionTable<Call, int> table;
  return table;
}

// Lets a window's job pulse (pulse.h), counts the call and answers whether it is one a test made
// fail: then errno is set (or, for a short count, the error is 0) and the call must not reach
// the system. A call a test slowed takes its time first.
std::optional<int> Injected(Call call) {
  platform::Pulse();
  const auto error = Table().Enter(call);
  if (error) errno = *error;
  return error;
}

// A call that fails as injected: -1 with errno set.
template <typename Result = int>
Result Failed() {
  return static_cast<Result>(-1);
}

std::size_t Shortened(std::size_t count) { return ShortenedCount(count); }

// A call that may block long in one go (a flush on a slow disk): while a window's job waits
// for it, on a thread of its own (pulse.h). errno is what the call left.
template <typename Blocking>
int WhileAlive(Blocking call) {
  // errno belongs to a thread: the value is taken in the thread that made the call and set again
  // in the caller's, which is the one that reads it.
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
  // A name's place is the number of its Call, so both lists must keep one order. Names left out at
  // the end would compile and give null pointers.
  static constexpr std::array<const char*, static_cast<std::size_t>(Call::Count)> names{
      "open",  "close", "pread", "pwrite", "fsync",  "syncfs",   "ftruncate",       "fstat", "stat",    "lstat",  "rename", "link",
      "unlink", "mkdir", "chdir", "chmod", "fchmod", "fchown", "futimens", "copy_file_range", "lseek", "opendir", "readdir",
      "getcwd", "readlink", "dlopen", "dlsym", "fork/execvp", "sync_file_range"};
  return names[static_cast<std::size_t>(call)];
}

int Open(const std::filesystem::path& path, int flags, mode_t mode) {
  // Tests for an injected result, not for a nonzero one: an injected 0 fails here too. Only Pread,
  // Pwrite and CopyFileRange take 0 as a shorter count.
  if (Injected(Call::Open)) return Failed();
  if (!(flags & O_CREAT)) return ::open(path.c_str(), flags | O_CLOEXEC, mode);
  // Made before the call, while the folder still has its old times. O_CREAT may also open a file
  // already there; Added then finds the name listed and adds no second one.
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
  // The bare ::fstat and ::stat add no counted calls and use up no injected failure. If this look
  // fails, only the events are lost, not the flush's result.
  if (::fstat(fd, &flushed) != 0) return result;
  std::set<std::filesystem::path> folders;
  for (const auto& path : covered) {
    struct stat info {};
    // syncfs flushes one file system: a path on another device was not covered by it.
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

int SyncFileRange(int fd, off_t offset, off_t count) {
  if (Injected(Call::SyncFileRange)) return Failed();
  // Only starts writing the changed pages out, without waiting for them to finish; Fsync and
  // Syncfs are the calls that make data durable.
  return ::sync_file_range(fd, offset, count, SYNC_FILE_RANGE_WRITE);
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
  // RENAME_NOREPLACE has the kernel refuse an existing target in the same step, leaving no gap
  // between a check and the rename.
  const int result = replace ? ::rename(from.c_str(), to.c_str()) : ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  if (result == 0) {
    // Removed comes first: where both paths are the same name, the other order would add nothing
    // and then drop the name from the index.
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
  // The kernel moves these bytes without Pwrite, so they are counted here. It advances the offsets
  // it is given and leaves the descriptors' own positions alone.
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
  // readdir returns null both at the end and on failure, and leaves errno alone at the end;
  // clearing it first lets callers read 0 as the end.
  errno = 0;
  return ::readdir(folder);
}

std::optional<std::filesystem::path> Getcwd() {
  if (Injected(Call::Getcwd)) return std::nullopt;
  std::vector<char> buffer(PATH_MAX);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return std::nullopt;
    buffer.resize(buffer.size() * 2);
  }
  return std::filesystem::path(buffer.data());
}

std::optional<std::filesystem::path> Readlink(const std::filesystem::path& path) {
  if (Injected(Call::Readlink)) return std::nullopt;
  std::vector<char> buffer(PATH_MAX);
  for (;;) {
    const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (length < 0) return std::nullopt;
    // readlink neither ends the text with a null nor says that it cut it. A length equal to the
    // buffer's, 4096 of 4096, may be a cut one and is read again.
    if (static_cast<std::size_t>(length) < buffer.size()) return std::filesystem::path(std::string(buffer.data(), static_cast<std::size_t>(length)));
    buffer.resize(buffer.size() * 2);  // it may have been cut: again with room to spare
  }
}

void* Dlopen(const std::filesystem::path& path, int flags, std::string* error) {
  if (const auto injected = Injected(Call::Dlopen)) {
    *error = path.string() + ": " + std::strerror(*injected);
    return nullptr;
  }
  void* module = ::dlopen(path.c_str(), flags);
  if (!module) *error = ::dlerror();
  return module;
}

void* Dlsym(void* module, const char* name, std::string* error) {
  if (const auto injected = Injected(Call::Dlsym)) {
    *error = std::string(name) + ": " + std::strerror(*injected);
    return nullptr;
  }
  ::dlerror();  // a symbol's value may be null: only dlerror tells a failure
  void* found = ::dlsym(module, name);
  if (const char* failure = ::dlerror()) {
    *error = failure;
    return nullptr;
  }
  return found;
}

int Spawn(const std::vector<std::string>& argv, const std::string& folder) {
  if (const auto injected = Injected(Call::Spawn)) return *injected;
  std::vector<char*> arguments;
  // Filled before the fork, as a child of a process with several threads should not allocate. The
  // pointers lead into argv, which must hold at least the program's name.
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  // The program runs as the grandchild of a child that ends at once: nobody has to wait for
  // it, and it outlives the tool. Its exec failure comes back through a pipe that a successful
  // exec closes.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return errno;
  const pid_t child = ::fork();
  if (child < 0) {
    const int failure = errno;
    ::close(report[0]);
    ::close(report[1]);
    return failure;
  }
  if (child == 0) {
    ::setsid();
    // setsid has cut the child off from the tool's terminal. After this second fork the program is
    // not the session's leader, so it cannot gain a controlling terminal by opening one.
    const pid_t program = ::fork();
    if (program == 0) {
      // A failed chdir takes the same way out as a failed exec: execvp returns only on failure,
      // and errno goes into the pipe.
      if (folder.empty() || ::chdir(folder.c_str()) == 0) ::execvp(arguments[0], arguments.data());
      const int failure = errno;
      (void)!::write(report[1], &failure, sizeof failure);
      ::_exit(127);
    }
    if (program < 0) {
      const int failure = errno;
      (void)!::write(report[1], &failure, sizeof failure);
    }
    ::_exit(0);
  }
  ::close(report[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int failure = 0;
  ssize_t got;
  // The parent's own write end is closed by now, or this read would never see the pipe's end. It
  // blocks until the program has passed its exec or reported a failure.
  while ((got = ::read(report[0], &failure, sizeof failure)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  // Nothing read means the exec closed the pipe: 0. A missing program sends ENOENT, 2, which is
  // returned. A failed read leaves failure at 0 and becomes EIO.
  return got == 0 ? 0 : failure != 0 ? failure : EIO;
}

void FolderCloser::operator()(DIR* folder) const { ::closedir(folder); }

bool Exists(const std::filesystem::path& path, bool follow) {
  struct stat info {};
  // Without follow, a link counts even when its target is gone. Any failure reads as absent, a
  // folder that may not be searched included.
  return (follow ? Stat(path, &info) : Lstat(path, &info)) == 0;
}

bool IsFolder(const std::filesystem::path& path) {
  struct stat info {};
  return Stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

void InjectFailure(Call call, int nth, int error) { Table().Inject(call, nth, error); }

void ClearInjectedFailures() { Table().Clear(); }

void SlowCalls(Call call, std::chrono::milliseconds delay) { Table().Slow(call, delay); }

// The layer's inner calls count too: Exists and IsFolder go through Stat or Lstat, and creating or
// deleting a name adds Stat calls while any folder is indexed.
int CallsMade(Call call) { return Table().Made(call); }

}  // namespace platform::posix
