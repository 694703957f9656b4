// What each failure the system names becomes: the one errno table (both hosts: on Windows for
// what the C runtime reports) and, on Windows, the one table of Win32 error codes.
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/runtime_error.h"
#ifdef _WIN32
#include "platform/win32/win32_error.h"
#endif

namespace {

using platform::ErrorNumber;

TEST(ErrorTables, EveryErrnoBecomesItsRunTimeError) {
  const struct {
    int error;
    ErrorNumber number;
  } table[] = {
      {ENOENT, ErrorNumber::FileNotFound},          {ENOTDIR, ErrorNumber::PathNotFound},
      {EACCES, ErrorNumber::PermissionDenied},      {EPERM, ErrorNumber::PermissionDenied},
      {EROFS, ErrorNumber::PermissionDenied},       {EEXIST, ErrorNumber::FileAlreadyExists},
      {ENOTEMPTY, ErrorNumber::FileAlreadyExists},  {ENOSPC, ErrorNumber::DiskFull},
      {EFBIG, ErrorNumber::DiskFull},               {EIO, ErrorNumber::DeviceIoError},
      {EMFILE, ErrorNumber::TooManyFiles},          {ENFILE, ErrorNumber::TooManyFiles},
      {EBADF, ErrorNumber::BadFileNameOrNumber},    {ENAMETOOLONG, ErrorNumber::BadFileNameOrNumber},
      {EILSEQ, ErrorNumber::BadFileNameOrNumber},   {EXDEV, ErrorNumber::RenameAcrossDrives},
      {ENOMEM, ErrorNumber::OutOfMemory},           {EINVAL, ErrorNumber::InvalidArgument},
      {ENODEV, ErrorNumber::DeviceUnavailable},     {ENXIO, ErrorNumber::DeviceUnavailable},
      {EBUSY, ErrorNumber::PathFileAccessError},  // anything else
#ifdef ETXTBSY
      {ETXTBSY, ErrorNumber::PermissionDenied},
#endif
#ifdef EDQUOT
      {EDQUOT, ErrorNumber::DiskFull},
#endif
  };
  for (const auto& row : table) EXPECT_EQ(platform::ErrorNumberOf(row.error), row.number) << "errno " << row.error;
}

#ifdef _WIN32
TEST(ErrorTables, EveryWin32ErrorBecomesItsRunTimeError) {
  const struct {
    DWORD error;
    ErrorNumber number;
  } table[] = {
      {ERROR_FILE_NOT_FOUND, ErrorNumber::FileNotFound},       {ERROR_PATH_NOT_FOUND, ErrorNumber::PathNotFound},
      {ERROR_DIRECTORY, ErrorNumber::PathNotFound},            {ERROR_BAD_NETPATH, ErrorNumber::PathNotFound},
      {ERROR_BAD_NET_NAME, ErrorNumber::PathNotFound},         {ERROR_TOO_MANY_OPEN_FILES, ErrorNumber::TooManyFiles},
      {ERROR_INVALID_HANDLE, ErrorNumber::BadFileNameOrNumber}, {ERROR_INVALID_NAME, ErrorNumber::BadFileNameOrNumber},
      {ERROR_BAD_PATHNAME, ErrorNumber::BadFileNameOrNumber},  {ERROR_FILENAME_EXCED_RANGE, ErrorNumber::BadFileNameOrNumber},
      {ERROR_NOT_ENOUGH_MEMORY, ErrorNumber::OutOfMemory},     {ERROR_OUTOFMEMORY, ErrorNumber::OutOfMemory},
      {ERROR_INVALID_DRIVE, ErrorNumber::DeviceUnavailable},   {ERROR_NOT_SAME_DEVICE, ErrorNumber::RenameAcrossDrives},
      {ERROR_WRITE_PROTECT, ErrorNumber::PermissionDenied},    {ERROR_SHARING_VIOLATION, ErrorNumber::PermissionDenied},
      {ERROR_LOCK_VIOLATION, ErrorNumber::PermissionDenied},   {ERROR_NOT_READY, ErrorNumber::DiskNotReady},
      {ERROR_CRC, ErrorNumber::DeviceIoError},                 {ERROR_WRITE_FAULT, ErrorNumber::DeviceIoError},
      {ERROR_READ_FAULT, ErrorNumber::DeviceIoError},          {ERROR_IO_DEVICE, ErrorNumber::DeviceIoError},
      {ERROR_HANDLE_DISK_FULL, ErrorNumber::DiskFull},         {ERROR_DISK_FULL, ErrorNumber::DiskFull},
      {ERROR_FILE_TOO_LARGE, ErrorNumber::DiskFull},           {1295, ErrorNumber::DiskFull},  // ERROR_DISK_QUOTA_EXCEEDED
      {ERROR_HANDLE_EOF, ErrorNumber::InputPastEndOfFile},     {ERROR_FILE_EXISTS, ErrorNumber::FileAlreadyExists},
      {ERROR_ALREADY_EXISTS, ErrorNumber::FileAlreadyExists},  {ERROR_INVALID_PARAMETER, ErrorNumber::InvalidArgument},
      {ERROR_ACCESS_DENIED, ErrorNumber::PathFileAccessError},  // and anything else
  };
  for (const auto& row : table) EXPECT_EQ(platform::win32::ErrorNumberOfWin32(row.error), row.number) << "error " << row.error;
}
#endif

}  // namespace
