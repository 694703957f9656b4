// The Win32 error codes as run-time errors: the one table of them.
#include "win32_error.h"

namespace platform::win32 {

namespace {
constexpr DWORD kDiskQuotaExceeded = 1295;  // ERROR_DISK_QUOTA_EXCEEDED, missing from MinGW's headers
}

ErrorNumber ErrorNumberOfWin32(DWORD error) {
  switch (error) {
    // Only a missing last name counts as a missing file; a missing folder, server or share on the
    // way to it is a missing path.
    case ERROR_FILE_NOT_FOUND: return ErrorNumber::FileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return ErrorNumber::PathNotFound;
    case ERROR_TOO_MANY_OPEN_FILES: return ErrorNumber::TooManyFiles;
    case ERROR_INVALID_HANDLE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW: return ErrorNumber::BadFileNameOrNumber;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ErrorNumber::OutOfMemory;
    case ERROR_INVALID_DRIVE:
    case ERROR_DEV_NOT_EXIST: return ErrorNumber::DeviceUnavailable;
    case ERROR_NOT_SAME_DEVICE: return ErrorNumber::RenameAcrossDrives;
    // A file that another process holds open or has locked reports the same number as a
    // write-protected disk.
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return ErrorNumber::PermissionDenied;
    case ERROR_NOT_READY: return ErrorNumber::DiskNotReady;
    case ERROR_CRC:
    case ERROR_SEEK:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE: return ErrorNumber::DeviceIoError;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
    case ERROR_FILE_TOO_LARGE:
    case kDiskQuotaExceeded: return ErrorNumber::DiskFull;
    case ERROR_HANDLE_EOF: return ErrorNumber::InputPastEndOfFile;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return ErrorNumber::FileAlreadyExists;
    case ERROR_INVALID_PARAMETER: return ErrorNumber::InvalidArgument;
    default: return ErrorNumber::PathFileAccessError;  // ERROR_ACCESS_DENIED among others
  }
}

void ThrowWin32Error(DWORD error, const std::string& subject) { throw RuntimeError(ErrorNumberOfWin32(error), subject); }

// Call this straight after the failed call: another Win32 call on the same thread may overwrite
// the code GetLastError returns.
void ThrowLastError(const std::string& subject) { ThrowWin32Error(GetLastError(), subject); }

}  // namespace platform::win32
