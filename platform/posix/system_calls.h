#pragma once
// Every system call the POSIX host layer makes that can fail, in one place: the layer calls the
// system only through these functions, each of which first lets a window's job pulse
// (pulse.h). A test can make any of them fail (the n-th call of one kind, with the errno it
// chooses, or with a short count), slow them and count them (platform/injection_table.h keeps
// all three, as for the Windows host); the flushes the layer reports as file events are
// reported here, by the calls that really ran.

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::posix {

enum class Call {
  Open,
  Close,
  Read,           // pread
  Write,          // pwrite
  Fsync,
  Syncfs,
  Ftruncate,
  Fstat,
  Stat,
  Lstat,
  Rename,         // renameat2 without replacing, or rename replacing
  Link,
  Unlink,
  Mkdir,
  Chdir,
  Chmod,
  Fchmod,
  Fchown,
  Futimens,
  CopyFileRange,
  Lseek,
  OpenFolder,     // opendir
  ReadFolder,     // readdir
  Getcwd,
  Readlink,
  Dlopen,
  Dlsym,
  Spawn,          // fork and execvp of a program the tool does not wait for
  SyncFileRange,  // sync_file_range, to start writing out (never a flush)
  Count,
};

// The name of a call ("write"), for messages.
const char* NameOf(Call call);

int Open(const std::filesystem::path& path, int flags, mode_t mode = 0);
int Close(int fd);
ssize_t Pread(int fd, void* buffer, std::size_t count, off_t offset);
ssize_t Pwrite(int fd, const void* buffer, std::size_t count, off_t offset);
// fsync of an open file or folder; a success is reported as the flush of `path`.
int Fsync(int fd, const std::filesystem::path& path, bool folder);
// syncfs of the file system that holds fd; a success is reported as the flush of each of
// `covered` that lies on that file system, and of the folders that hold them.
int Syncfs(int fd, std::span<const std::filesystem::path> covered);
int Ftruncate(int fd, off_t length);
// sync_file_range(SYNC_FILE_RANGE_WRITE): starts writing the range out, waits for nothing.
int SyncFileRange(int fd, off_t offset, off_t count);
int Fstat(int fd, struct stat* info);
int Stat(const std::filesystem::path& path, struct stat* info);
int Lstat(const std::filesystem::path& path, struct stat* info);
// rename without replacing an existing target (EEXIST), or, with `replace`, replacing it in
// one step.
int Rename(const std::filesystem::path& from, const std::filesystem::path& to, bool replace);
int Link(const std::filesystem::path& from, const std::filesystem::path& to);
int Unlink(const std::filesystem::path& path);
int Mkdir(const std::filesystem::path& path, mode_t mode);
int Chdir(const std::filesystem::path& path);
int Chmod(const std::filesystem::path& path, mode_t mode);
int Fchmod(int fd, mode_t mode);
int Fchown(int fd, uid_t owner, gid_t group);
int Futimens(int fd, const struct timespec times[2]);
ssize_t CopyFileRange(int in, off_t* inOffset, int out, off_t* outOffset, std::size_t count);
off_t Lseek(int fd, off_t offset, int whence);
// An open folder, closed however its reader's scope ends.
struct FolderCloser {
  void operator()(DIR* folder) const;
};
using OpenedFolder = std::unique_ptr<DIR, FolderCloser>;

OpenedFolder OpenFolder(const std::filesystem::path& path);
// The next entry, none at the end; errno tells a failure from the end (0 at the end).
dirent* ReadFolder(DIR* folder);

// The process's current folder; none (and errno) when the system cannot say.
std::optional<std::filesystem::path> Getcwd();
// Where a symbolic link points; none (and errno) when it cannot be read.
std::optional<std::filesystem::path> Readlink(const std::filesystem::path& path);
// dlopen and dlsym: nullptr, with the reason in *error, on a failure.
void* Dlopen(const std::filesystem::path& path, int flags, std::string* error);
void* Dlsym(void* module, const char* name, std::string* error);
// Starts `argv` (a program found as execvp finds it, and its arguments) in `folder` (none: this
// process's), on its own: the tool neither waits for it nor keeps it. One call, as
// CreateProcessW is on Windows: 0, or the errno of what failed (a fork, the folder change, the
// exec), reported back from the child.
int Spawn(const std::vector<std::string>& argv, const std::string& folder);

// Whether a path names an existing entry (followed through a link when `follow`), a folder.
bool Exists(const std::filesystem::path& path, bool follow = false);
bool IsFolder(const std::filesystem::path& path);

// What tests make fail: from now on, the n-th call (1 for the next one) of `call` fails with
// `error` (an errno; 0: a short count, half of what was asked for, the rest left undone)
// without reaching the system. Each injection fails one call; see injection_table.h.
void InjectFailure(Call call, int nth, int error);
void ClearInjectedFailures();
// Calls of each kind since the last ClearInjectedFailures (failed ones included).
int CallsMade(Call call);
// What tests make slow, as on a slow disk: from now on every call of `call` takes `delay` before
// it reaches the system (a flush on the thread it runs on: see pulse.h). Cleared with the
// injected failures.
void SlowCalls(Call call, std::chrono::milliseconds delay);

}  // namespace platform::posix
