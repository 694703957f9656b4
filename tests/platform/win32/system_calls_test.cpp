// The Windows host layer under the failures its Win32 calls return, made at its seam: a flush
// of a file or folder that fails (and the file systems that offer no folder flush), a move to
// another drive failing at each step, a replacement that cannot take its place, a write that
// comes up short. Each either completes or ends in the run-time error naming the file, with
// nothing half done left behind; the flush events come from the flush calls that ran.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/binary_file.h"
#include "platform/file_ops.h"
#include "platform/start_program.h"
#include "platform/text_viewer.h"
#include "platform/win32/system_calls.h"
#include "support/file_event_log.h"
#include "support/file_fixtures.h"
#include "support/runtime_errors.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::ErrorNumber;
using platform::win32::Call;
using namespace testing_support;

struct Win32Seam : ::testing::Test {
  Win32Seam() { platform::win32::ClearInjectedFailures(); }
  ~Win32Seam() override { platform::win32::ClearInjectedFailures(); }
  TempFolder folder;
};

// FlushFiles flushes each file, then each folder: a failure of either is reported, but a folder
// on a file system that offers no folder flush keeps its names its own way.
TEST_F(Win32Seam, AFolderFlushThatFailsIsReportedUnlessTheFileSystemOffersNone) {
  WriteText(folder / "a.bin", "a");
  const struct {
    const char* what;
    int nth;  // 1: the file's flush, 2: its folder's
    DWORD error;
    std::optional<ErrorNumber> number;
  } cases[] = {
      {"the file's flush fails", 1, ERROR_IO_DEVICE, ErrorNumber::DeviceIoError},
      {"the folder's flush fails", 2, ERROR_IO_DEVICE, ErrorNumber::DeviceIoError},
      {"the folder's flush finds the disk full", 2, ERROR_DISK_FULL, ErrorNumber::DiskFull},
      {"the folder's flush is refused", 2, ERROR_ACCESS_DENIED, ErrorNumber::PathFileAccessError},
      {"no folder flush on this file system", 2, ERROR_INVALID_FUNCTION, std::nullopt},
      {"no folder flush offered", 2, ERROR_NOT_SUPPORTED, std::nullopt},
      {"a file flush is never optional", 1, ERROR_INVALID_FUNCTION, ErrorNumber::PathFileAccessError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::win32::ClearInjectedFailures();
    platform::win32::InjectFailure(Call::Flush, c.nth, c.error);
    std::string subject;
    EXPECT_EQ(ThrownErrorNumber([] { platform::FlushFiles(std::vector<std::string>{"a.bin"}); }, &subject), c.number);
    if (c.number) {
      EXPECT_EQ(subject, "a.bin");
    }
    EXPECT_EQ(platform::win32::CallsMade(Call::Flush), c.number && c.nth == 1 ? 1 : 2);
  }
  // After a rename or delete: the same folder flush, the same rule.
  platform::win32::InjectFailure(Call::Flush, 1, ERROR_IO_DEVICE);
  EXPECT_EQ(ThrownErrorNumber([] { platform::FlushFolderOf("a.bin"); }), ErrorNumber::DeviceIoError);
}

// A move to another drive, made to happen here by a rename that says so.
TEST_F(Win32Seam, AMoveToAnotherDriveThatFailsAnywhereLeavesTheSourceAndNoCopy) {
  const struct {
    const char* what;
    Call call;
    int nth;
    DWORD error;
    ErrorNumber number;
  } cases[] = {
      {"the copy fails", Call::Copy, 1, ERROR_IO_DEVICE, ErrorNumber::DeviceIoError},
      {"the copy finds the disk full", Call::Copy, 1, ERROR_DISK_FULL, ErrorNumber::DiskFull},
      {"the copy's flush fails", Call::Flush, 1, ERROR_IO_DEVICE, ErrorNumber::DeviceIoError},
      {"the folder's flush fails", Call::Flush, 2, ERROR_IO_DEVICE, ErrorNumber::DeviceIoError},
      {"the source cannot be deleted", Call::Remove, 1, ERROR_SHARING_VIOLATION, ErrorNumber::PermissionDenied},
  };
  fs::create_directory(folder.Path() / "other");
  const Bytes content = Pattern(300000, 7);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(folder / "a.bin", content);
    platform::win32::ClearInjectedFailures();
    platform::win32::InjectFailure(Call::Rename, 1, ERROR_NOT_SAME_DEVICE);
    platform::win32::InjectFailure(c.call, c.nth, c.error);
    std::string subject;
    EXPECT_EQ(ThrownErrorNumber([] { platform::MoveFile("a.bin", "other\\a.bin"); }, &subject), c.number);
    EXPECT_EQ(subject, "a.bin -> other\\a.bin");
    EXPECT_EQ(ReadFile(folder / "a.bin"), content);
    EXPECT_FALSE(Exists(folder.Path() / "other" / "a.bin"));
  }
  // Without a failure: copied, flushed with its folder, then the source deleted.
  platform::win32::ClearInjectedFailures();
  platform::win32::InjectFailure(Call::Rename, 1, ERROR_NOT_SAME_DEVICE);
  FileEventLog log(folder.Path());
  platform::MoveFile("a.bin", "other\\a.bin");
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"flushed other/a.bin", "folder flushed other", "deleted a.bin"}));
  EXPECT_EQ(ReadFile(folder.Path() / "other" / "a.bin"), content);
}

TEST_F(Win32Seam, AReplacementThatCannotTakeItsPlaceLeavesBothFilesWhole) {
  WriteText(folder / "list.txt", "old");
  WriteText(folder / "list.txt.tmp", "new");
  platform::win32::InjectFailure(Call::Rename, 1, ERROR_IO_DEVICE);
  std::string subject;
  EXPECT_EQ(ThrownErrorNumber([] { platform::ReplaceWith("list.txt", "list.txt.tmp"); }, &subject), ErrorNumber::DeviceIoError);
  EXPECT_EQ(subject, "list.txt.tmp -> list.txt");
  EXPECT_EQ(ReadText(folder / "list.txt"), "old");
  EXPECT_EQ(ReadText(folder / "list.txt.tmp"), "new");
  // Replaced, the folder's flush failing is reported: the rename may not last.
  platform::win32::InjectFailure(Call::Flush, 1, ERROR_IO_DEVICE);
  EXPECT_EQ(ThrownErrorNumber([] { platform::ReplaceWith("list.txt", "list.txt.tmp"); }), ErrorNumber::DeviceIoError);
  EXPECT_EQ(ReadText(folder / "list.txt"), "new");
  EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"list.txt"});
}

TEST_F(Win32Seam, WritesAndReadsThatComeUpShortAreFinishedAndAFullDiskIsReported) {
  const Bytes bytes = Pattern(100000, 5);
  platform::win32::InjectFailure(Call::Write, 1, 0);
  platform::BinaryFile("a.bin", platform::BinaryFile::Mode::CreateTruncate).Write(0, bytes);
  EXPECT_EQ(ReadFile(folder / "a.bin"), bytes);
  platform::win32::InjectFailure(Call::Read, 1, 0);
  Bytes read(bytes.size());
  EXPECT_EQ(platform::BinaryFile("a.bin", platform::BinaryFile::Mode::Read).ReadSome(0, read), bytes.size());
  EXPECT_EQ(read, bytes);
  platform::win32::InjectFailure(Call::Write, 1, ERROR_DISK_FULL);
  EXPECT_EQ(ThrownErrorNumber([&] { platform::BinaryFile("b.bin", platform::BinaryFile::Mode::CreateTruncate).Write(0, bytes); }),
            ErrorNumber::DiskFull);
}

// The log shows a flush only where a flush call ran and succeeded.
TEST_F(Win32Seam, FlushEventsComeFromTheFlushCallsThatRan) {
  WriteText(folder / "a.bin", "a");
  fs::create_directory(folder.Path() / "out");
  WriteText(folder / "out/b.bin", "b");
  {
    FileEventLog log(folder.Path());
    platform::win32::InjectFailure(Call::Flush, 2, ERROR_IO_DEVICE);
    EXPECT_EQ(ThrownErrorNumber([] { platform::FlushFiles(std::vector<std::string>{"a.bin", "out\\b.bin"}); }), ErrorNumber::DeviceIoError);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"flushed a.bin"});
  }
  FileEventLog log(folder.Path());
  platform::FlushFiles(std::vector<std::string>{"a.bin", "out\\b.bin"});
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"flushed a.bin", "flushed out/b.bin", "folder flushed .", "folder flushed out"}));
}

// A file's close is a call of the seam like any other: its failure (a write-back error may show
// only there) is the file's run-time error, and the file is closed all the same.
TEST_F(Win32Seam, AFileCloseThatFailsIsReported) {
  platform::BinaryFile file("a.bin", platform::BinaryFile::Mode::CreateTruncate);
  file.Write(0, BytesOf("abc"));
  platform::win32::ClearInjectedFailures();
  platform::win32::InjectFailure(Call::Close, 1, ERROR_IO_DEVICE);
  std::string subject;
  EXPECT_EQ(ThrownErrorNumber([&] { file.Close(); }, &subject), ErrorNumber::DeviceIoError);
  EXPECT_EQ(subject, "a.bin");
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(platform::win32::CallsMade(Call::Close), 1);
  platform::DeleteFile("a.bin");  // no handle left open on it
}

// A file that exists is emptied before it is written over: one that cannot be emptied is not
// written at all, so nothing of its old bytes can stay behind a shorter new content.
TEST_F(Win32Seam, AnExistingFileThatCannotBeEmptiedIsNotWrittenOver) {
  const Bytes old = Pattern(5000, 2);
  WriteFile(folder / "a.bin", old);
  platform::win32::InjectFailure(Call::SetLength, 1, ERROR_IO_DEVICE);
  std::string subject;
  EXPECT_EQ(ThrownErrorNumber([] {
              platform::BinaryFile("a.bin", platform::BinaryFile::Mode::CreateTruncate).Write(0, BytesOf("new"));
            }, &subject),
            ErrorNumber::DeviceIoError);
  EXPECT_EQ(subject, "a.bin");
  EXPECT_EQ(ReadFile(folder / "a.bin"), old);
}

// The viewer's program and its start come through the seam: a Windows folder the system cannot
// name is a run-time error rather than a bare name to search for, and a start that fails is
// "cannot start".
TEST_F(Win32Seam, TheViewerIsFoundAndStartedThroughTheSeam) {
  platform::win32::InjectFailure(Call::WindowsFolder, 1, ERROR_IO_DEVICE);
  EXPECT_EQ(ThrownErrorNumber([&] { platform::TextViewerCall(folder.Str(), "a.log"); }), ErrorNumber::DeviceIoError);
  platform::win32::InjectFailure(Call::StartProcess, 1, ERROR_ACCESS_DENIED);
  EXPECT_FALSE(platform::StartProgram(platform::TextViewerCall(folder.Str(), "a.log"), folder.Str()));
  EXPECT_EQ(platform::win32::CallsMade(Call::StartProcess), 1);
  // A program named by a full path that names nothing is not looked for elsewhere.
  EXPECT_FALSE(platform::StartProgram({(folder / "none.exe"), {}}, folder.Str()));
}

}  // namespace
