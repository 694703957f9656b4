// What a user reads when the system names a failure the tools do not check: the run-time error
// report, its number and description, for each errno (on both hosts: on Windows for the few
// failures the C runtime reports). The expectations are written out here, apart from the
// product's table; win32/error_table_test.cpp holds the Win32 error codes' alike.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/runtime_error.h"
#include "support/runtime_errors.h"

namespace {

TEST(ErrorTables, EachErrnoIsReportedWithItsNumberAndDescription) {
  const struct {
    int error;
    const char* report;
  } table[] = {
      {ENOENT, "Run-time error '53': File not found"},
      {ENOTDIR, "Run-time error '76': Path not found"},
      {EACCES, "Run-time error '70': Permission denied"},
      {EPERM, "Run-time error '70': Permission denied"},
      {EROFS, "Run-time error '70': Permission denied"},
      {EEXIST, "Run-time error '58': File already exists"},
      {ENOTEMPTY, "Run-time error '58': File already exists"},
      {ENOSPC, "Run-time error '61': Disk full"},
      {EFBIG, "Run-time error '61': Disk full"},
      {EIO, "Run-time error '57': Device I/O error"},
      {EMFILE, "Run-time error '67': Too many files"},
      {ENFILE, "Run-time error '67': Too many files"},
      {EBADF, "Run-time error '52': Bad file name or number"},
      {ENAMETOOLONG, "Run-time error '52': Bad file name or number"},
      {EILSEQ, "Run-time error '52': Bad file name or number"},
      {EXDEV, "Run-time error '74': Can't rename with different drive"},
      {ENOMEM, "Run-time error '7': Out of memory"},
      {EINVAL, "Run-time error '5': Invalid procedure call or argument"},
      {ENODEV, "Run-time error '68': Device unavailable"},
      {ENXIO, "Run-time error '68': Device unavailable"},
      {EBUSY, "Run-time error '75': Path/File access error"},  // anything else
#ifdef ETXTBSY
      {ETXTBSY, "Run-time error '70': Permission denied"},
#endif
#ifdef EDQUOT
      {EDQUOT, "Run-time error '61': Disk full"},
#endif
  };
  for (const auto& row : table) {
    const auto error = testing_support::ThrownRuntimeError([&] { platform::ThrowFromErrno(row.error, "D:\\voice.adx"); });
    ASSERT_TRUE(error) << "errno " << row.error;
    EXPECT_EQ(error->Report(), std::string(row.report) + "\nD:\\voice.adx") << "errno " << row.error;
  }
}

}  // namespace
