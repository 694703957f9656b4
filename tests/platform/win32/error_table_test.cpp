// What a user reads when a Win32 call fails in a way the tools do not check: the run-time error
// report, its number and description, for each error code the Windows host layer names. The
// expectations are written out here, apart from the product's table.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/win32_error.h"
#include "support/runtime_errors.h"

namespace {

// The rows share one path, so only the code changes from round to round. ThrowWin32Error is given
// that code directly, so no real call has to fail, and ThrownRuntimeError hands back the error it
// raised. The report is then compared whole: message line, line break, path.
TEST(ErrorTables, EachWin32ErrorIsReportedWithItsNumberAndDescription) {
  // The text here is only the report's first line; the loop adds the line break and the path.
  // Codes may share a text, as the four path errors do with 76, but ERROR_SHARING_VIOLATION gives
  // 70 and ERROR_ACCESS_DENIED gives 75, so the two kinds of refusal must stay apart.
  const struct {
    DWORD error;
    const char* report;
  } table[] = {
      {ERROR_FILE_NOT_FOUND, "Run-time error '53': File not found"},
      {ERROR_PATH_NOT_FOUND, "Run-time error '76': Path not found"},
      {ERROR_DIRECTORY, "Run-time error '76': Path not found"},
      {ERROR_BAD_NETPATH, "Run-time error '76': Path not found"},
      {ERROR_BAD_NET_NAME, "Run-time error '76': Path not found"},
      {ERROR_TOO_MANY_OPEN_FILES, "Run-time error '67': Too many files"},
      {ERROR_INVALID_HANDLE, "Run-time error '52': Bad file name or number"},
      {ERROR_INVALID_NAME, "Run-time error '52': Bad file name or number"},
      {ERROR_BAD_PATHNAME, "Run-time error '52': Bad file name or number"},
      {ERROR_FILENAME_EXCED_RANGE, "Run-time error '52': Bad file name or number"},
      {ERROR_BUFFER_OVERFLOW, "Run-time error '52': Bad file name or number"},
      {ERROR_NOT_ENOUGH_MEMORY, "Run-time error '7': Out of memory"},
      {ERROR_OUTOFMEMORY, "Run-time error '7': Out of memory"},
      {ERROR_INVALID_DRIVE, "Run-time error '68': Device unavailable"},
      {ERROR_DEV_NOT_EXIST, "Run-time error '68': Device unavailable"},
      {ERROR_NOT_SAME_DEVICE, "Run-time error '74': Can't rename with different drive"},
      {ERROR_WRITE_PROTECT, "Run-time error '70': Permission denied"},
      {ERROR_SHARING_VIOLATION, "Run-time error '70': Permission denied"},
      {ERROR_LOCK_VIOLATION, "Run-time error '70': Permission denied"},
      {ERROR_NOT_READY, "Run-time error '71': Disk not ready"},
      {ERROR_CRC, "Run-time error '57': Device I/O error"},
      {ERROR_SEEK, "Run-time error '57': Device I/O error"},
      {ERROR_SECTOR_NOT_FOUND, "Run-time error '57': Device I/O error"},
      {ERROR_WRITE_FAULT, "Run-time error '57': Device I/O error"},
      {ERROR_READ_FAULT, "Run-time error '57': Device I/O error"},
      {ERROR_GEN_FAILURE, "Run-time error '57': Device I/O error"},
      {ERROR_IO_DEVICE, "Run-time error '57': Device I/O error"},
      {ERROR_HANDLE_DISK_FULL, "Run-time error '61': Disk full"},
      {ERROR_DISK_FULL, "Run-time error '61': Disk full"},
      {ERROR_FILE_TOO_LARGE, "Run-time error '61': Disk full"},
      {1295, "Run-time error '61': Disk full"},  // ERROR_DISK_QUOTA_EXCEEDED, missing from MinGW's headers
      {ERROR_HANDLE_EOF, "Run-time error '62': Input past end of file"},
      {ERROR_FILE_EXISTS, "Run-time error '58': File already exists"},
      {ERROR_ALREADY_EXISTS, "Run-time error '58': File already exists"},
      {ERROR_INVALID_PARAMETER, "Run-time error '5': Invalid procedure call or argument"},
      {ERROR_ACCESS_DENIED, "Run-time error '75': Path/File access error"},  // and anything else
  };
  for (const auto& row : table) {
    const auto error = testing_support::ThrownRuntimeError([&] { platform::win32::ThrowWin32Error(row.error, "D:\\voice.adx"); });
    // This ends the test rather than carrying on, because the next line dereferences error, which
    // is empty when nothing was thrown.
    ASSERT_TRUE(error) << "error " << row.error;
    // A mismatch is only recorded, so one run can show several wrong rows. The code is printed
    // because the text cannot tell rows apart where they share it: ERROR_CRC and ERROR_SEEK both
    // expect number 57.
    EXPECT_EQ(error->Report(), std::string(row.report) + "\nD:\\voice.adx") << "error " << row.error;
  }
}

}  // namespace
