#pragma once
// Failures of the host's system calls, made at the host layer's seam (platform/posix/
// system_calls.h, platform/win32/system_calls.h) and named alike on both hosts, so that one
// table of cases runs a tool through the failures each host can return. What a failure is on
// this host (an errno, a Win32 error code, a short count) and which run-time error it is
// reported as is the host's own (posix/ and win32/injected_failures.cpp).

#include <string>

#include "platform/runtime_error.h"

namespace testing_support {

enum class HostCall {
  Open,             // open / CreateFileW
  Read,             // pread / ReadFile
  Write,            // pwrite / WriteFile
  Flush,            // fsync / FlushFileBuffers, of a file or a folder
  FlushFileSystem,  // syncfs (POSIX only)
  SetLength,        // ftruncate / SetFileInformationByHandle
  Close,            // close / CloseHandle
  Look,             // stat / GetFileAttributesExW
  LookAtLink,       // lstat (POSIX only): an entry itself, a link not followed
  LookAtOpenFile,   // fstat / GetFileSizeEx: the length (and kind) of an open file
  Copy,             // copy_file_range / CopyFileExW (a move to another drive)
  Rename,           // renameat2 and rename / MoveFileExW
  Link,             // link (POSIX only: a rename without the no-replace flag)
  Delete,           // unlink / DeleteFileW
  MakeFolder,       // mkdir / CreateDirectoryW
  ListFolder,       // opendir / FindFirstFileExW
  ReadFolder,       // readdir / FindNextFileW
};

enum class Failure {
  DeviceError,      // EIO / ERROR_IO_DEVICE
  DiskFull,         // ENOSPC / ERROR_DISK_FULL
  Denied,           // EACCES / ERROR_ACCESS_DENIED
  ShortCount,       // a read, write or copy that does half of what was asked
  Interrupted,      // EINTR (POSIX only)
  OtherFileSystem,  // EXDEV / ERROR_NOT_SAME_DEVICE
  NotOffered,       // ENOSYS (POSIX only): a kernel without the call
  NoReplaceFlag,    // EINVAL (POSIX only): a file system without the no-replace rename
};

const char* NameOf(HostCall call);
const char* NameOf(Failure failure);

// Whether this host's layer can meet `failure` at `call`.
bool Meets(HostCall call, Failure failure);

// From now on the n-th call of `call` (1 for the next one) fails so, and the `count` - 1 calls of
// that kind after it too. Only where Meets says so.
void InjectHostFailure(HostCall call, int nth, Failure failure, int count = 1);
// Calls of `call` since the last clear (failed ones included).
int HostCallsMade(HostCall call);
void ClearHostFailures();

// The run-time error this host reports for the failure.
platform::ErrorNumber ReportedAs(Failure failure);

// Clears the seam's injections and counts when made and when gone, so no test leaves a failure
// for the next one.
class InjectedFailures {
 public:
  InjectedFailures() { ClearHostFailures(); }
  ~InjectedFailures() { ClearHostFailures(); }
  InjectedFailures(const InjectedFailures&) = delete;
  InjectedFailures& operator=(const InjectedFailures&) = delete;
};

}  // namespace testing_support
