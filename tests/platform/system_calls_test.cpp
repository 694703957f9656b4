// The POSIX host layer under the failures the system returns, made at its one seam: a read or
// write that fails or comes up short part way, a call interrupted by a signal, a kernel copy
// that declines, a rename or unlink that fails, a flush that fails. Each either completes with
// the right bytes or ends in the run-time error naming the file, with nothing half done left
// behind. And the file events the tests rely on come from the flush calls that really ran.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/binary_file.h"
#include "platform/file_copy.h"
#include "platform/file_ops.h"
#include "platform/module.h"
#include "platform/paths.h"
#include "platform/posix/system_calls.h"
#include "platform/start_program.h"
#include "support/block_buffers.h"
#include "support/file_event_log.h"
#include "support/file_fixtures.h"
#include "support/runtime_errors.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::BinaryFile;
using platform::ErrorNumber;
using platform::posix::Call;
using namespace testing_support;

// Clears the seam's injections and counts on the way in and out.
struct Seam : ::testing::Test {
  Seam() { platform::posix::ClearInjectedFailures(); }
  ~Seam() override { platform::posix::ClearInjectedFailures(); }
  TempFolder folder;
};

// Clears the injections and makes the next move one to another file system: both renames a move
// tries (the names as written, then as resolved) say EXDEV.
void NextMoveCrossesFileSystems() {
  platform::posix::ClearInjectedFailures();
  platform::posix::InjectFailure(Call::Rename, 1, EXDEV);
  platform::posix::InjectFailure(Call::Rename, 2, EXDEV);
}

// 3 MiB: several pieces of the buffered copy.
const Bytes kSource = Pattern(3 * 1024 * 1024 + 17, 3);

struct CopyCase {
  const char* what;
  Call call;
  int nth;
  int error;
  platform::CopyOutcome::Failure failure;  // None: the copy completes with every byte
  ErrorNumber number = ErrorNumber::DeviceIoError;
};

TEST_F(Seam, ACopyCompletesOrSaysWhichSideFailed) {
  const CopyCase cases[] = {
      {"kernel copy across file systems", Call::CopyFileRange, 1, EXDEV, platform::CopyOutcome::Failure::None},
      {"no kernel copy", Call::CopyFileRange, 1, ENOSYS, platform::CopyOutcome::Failure::None},
      {"kernel copy refused by the file system", Call::CopyFileRange, 1, EOPNOTSUPP, platform::CopyOutcome::Failure::None},
      {"kernel copy interrupted", Call::CopyFileRange, 1, EINTR, platform::CopyOutcome::Failure::None},
      {"kernel copy short", Call::CopyFileRange, 1, 0, platform::CopyOutcome::Failure::None},
      {"kernel copy fails", Call::CopyFileRange, 1, EIO, platform::CopyOutcome::Failure::Read},
      {"kernel copy finds the disk full", Call::CopyFileRange, 1, ENOSPC, platform::CopyOutcome::Failure::Write, ErrorNumber::DiskFull},
      // Through the buffer (the kernel declines at once): a piece in the middle fails.
      {"read fails part way", Call::Read, 2, EIO, platform::CopyOutcome::Failure::Read},
      {"write fails part way", Call::Write, 2, ENOSPC, platform::CopyOutcome::Failure::Write, ErrorNumber::DiskFull},
      {"read interrupted", Call::Read, 2, EINTR, platform::CopyOutcome::Failure::None},
      {"write interrupted", Call::Write, 2, EINTR, platform::CopyOutcome::Failure::None},
      {"short read", Call::Read, 2, 0, platform::CopyOutcome::Failure::None},
      {"short write", Call::Write, 2, 0, platform::CopyOutcome::Failure::None},
  };
  std::vector<std::uint8_t> buffer = PoisonedBlock(1 << 20);
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(folder / "in.bin", kSource);
    BinaryFile in("in.bin", BinaryFile::Mode::Read);
    BinaryFile out("out.bin", BinaryFile::Mode::CreateTruncate);
    platform::posix::ClearInjectedFailures();
    if (c.call != Call::CopyFileRange) platform::posix::InjectFailure(Call::CopyFileRange, 1, EXDEV);
    platform::posix::InjectFailure(c.call, c.nth, c.error);
    const auto outcome = platform::CopyBytes(in, 0, out, 0, static_cast<std::int64_t>(kSource.size()), buffer);
    EXPECT_EQ(outcome.failure, c.failure);
    if (c.failure == platform::CopyOutcome::Failure::None) {
      EXPECT_EQ(outcome.copied, static_cast<std::int64_t>(kSource.size()));
      out.Close();
      EXPECT_EQ(ReadFile(folder / "out.bin"), kSource);
    } else {
      EXPECT_EQ(outcome.error, c.number);
      EXPECT_LT(outcome.copied, static_cast<std::int64_t>(kSource.size()));
    }
  }
}

// Once the kernel declines, the rest of the copy goes through the buffer without asking it again.
TEST_F(Seam, AKernelThatDeclinesIsNotAskedAgainWithinOneCopy) {
  WriteFile(folder / "in.bin", kSource);
  BinaryFile in("in.bin", BinaryFile::Mode::Read);
  BinaryFile out("out.bin", BinaryFile::Mode::CreateTruncate);
  std::vector<std::uint8_t> buffer = PoisonedBlock(1 << 18);
  platform::posix::InjectFailure(Call::CopyFileRange, 1, EXDEV);
  EXPECT_EQ(platform::CopyBytes(in, 0, out, 0, static_cast<std::int64_t>(kSource.size()), buffer).failure, platform::CopyOutcome::Failure::None);
  EXPECT_EQ(platform::posix::CallsMade(Call::CopyFileRange), 1);
  EXPECT_EQ(platform::posix::CallsMade(Call::Write), 13);  // 3 MiB and 17 bytes in pieces of 256 KiB
}

TEST_F(Seam, WritesAndReadsThatComeUpShortOrAreInterruptedAreFinished) {
  const Bytes bytes = Pattern(100000, 5);
  for (const int error : {0, EINTR}) {
    platform::posix::InjectFailure(Call::Write, 1, error);
    BinaryFile("a.bin", BinaryFile::Mode::CreateTruncate).Write(0, bytes);
    EXPECT_EQ(ReadFile(folder / "a.bin"), bytes) << error;
    platform::posix::InjectFailure(Call::Read, 1, error);
    Bytes read(bytes.size());
    EXPECT_EQ(BinaryFile("a.bin", BinaryFile::Mode::Read).ReadSome(0, read), bytes.size()) << error;
    EXPECT_EQ(read, bytes) << error;
  }
  platform::posix::InjectFailure(Call::Write, 1, ENOSPC);
  EXPECT_EQ(ThrownErrorNumber([&] { BinaryFile("b.bin", BinaryFile::Mode::CreateTruncate).Write(0, bytes); }), ErrorNumber::DiskFull);
}

// A move to another file system, made to happen here by a rename that says EXDEV.
TEST_F(Seam, AMoveToAnotherFileSystemThatFailsAnywhereLeavesTheSourceAndNoCopy) {
  struct Case {
    const char* what;
    Call call;
    int nth;  // counted from the failed rename on
    int error;
    ErrorNumber number;
  } cases[] = {
      {"the copy's kernel copy fails", Call::CopyFileRange, 1, EIO, ErrorNumber::DeviceIoError},
      {"a read of the buffered copy fails", Call::Read, 1, EIO, ErrorNumber::DeviceIoError},
      {"a write of the buffered copy finds the disk full", Call::Write, 1, ENOSPC, ErrorNumber::DiskFull},
      {"the copy's flush fails", Call::Fsync, 1, EIO, ErrorNumber::DeviceIoError},
      // A write-back error may show only at the close: the copy is not whole.
      {"the copy's close fails", Call::Close, 1, EIO, ErrorNumber::DeviceIoError},
      {"the folder's flush fails", Call::Fsync, 2, EIO, ErrorNumber::DeviceIoError},
      {"the source cannot be deleted", Call::Unlink, 1, EACCES, ErrorNumber::PermissionDenied},
  };
  const Bytes content = Pattern(2 * 1024 * 1024, 7);
  fs::create_directory(folder.Path() / "other");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(folder / "a.bin", content);
    NextMoveCrossesFileSystems();
    if (c.call == Call::Read || c.call == Call::Write) platform::posix::InjectFailure(Call::CopyFileRange, 1, EXDEV);
    platform::posix::InjectFailure(c.call, c.nth, c.error);
    std::string subject;
    EXPECT_EQ(ThrownErrorNumber([] { platform::MoveFile("a.bin", "other\\a.bin"); }, &subject), c.number);
    EXPECT_EQ(subject, "a.bin -> other\\a.bin");
    EXPECT_EQ(ReadFile(folder / "a.bin"), content);
    EXPECT_FALSE(Exists(folder.Path() / "other" / "a.bin"));
  }
  // Without a failure: copied, flushed, then the source deleted.
  NextMoveCrossesFileSystems();
  FileEventLog log(folder.Path());
  platform::MoveFile("a.bin", "other\\a.bin");
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"flushed other/a.bin", "folder flushed other", "deleted a.bin"}));
  EXPECT_EQ(ReadFile(folder.Path() / "other" / "a.bin"), content);
}

// The buffered copy of a move finishes a write or read that comes up short or is interrupted,
// each piece at its own offset.
TEST_F(Seam, AMoveToAnotherFileSystemFinishesShortAndInterruptedPiecesInTheirPlace) {
  const struct {
    const char* what;
    Call call;
    int nth;
    int error;
  } cases[] = {
      {"the first write comes up short", Call::Write, 1, 0},
      {"a later write comes up short", Call::Write, 2, 0},
      {"a write is interrupted", Call::Write, 1, EINTR},
      {"a read comes up short", Call::Read, 1, 0},
      {"a read is interrupted", Call::Read, 2, EINTR},
  };
  const Bytes content = Pattern(2 * 1024 * 1024 + 333, 9);  // three pieces of the copy's buffer
  fs::create_directory(folder.Path() / "other");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(folder / "a.bin", content);
    NextMoveCrossesFileSystems();
    platform::posix::InjectFailure(Call::CopyFileRange, 1, EXDEV);
    platform::posix::InjectFailure(c.call, c.nth, c.error);
    platform::MoveFile("a.bin", "other\\a.bin");
    EXPECT_EQ(ReadFile(folder.Path() / "other" / "a.bin"), content);
    EXPECT_FALSE(Exists(folder.Path() / "a.bin"));
    fs::remove(folder.Path() / "other" / "a.bin");
  }
}

// A file that exists is emptied before it is written over: one that cannot be emptied is not
// written at all, so nothing of its old bytes can stay behind a shorter new content.
TEST_F(Seam, AnExistingFileThatCannotBeEmptiedIsNotWrittenOver) {
  const Bytes old = Pattern(5000, 2);
  WriteFile(folder / "a.bin", old);
  platform::posix::InjectFailure(Call::Ftruncate, 1, EIO);
  std::string subject;
  EXPECT_EQ(ThrownErrorNumber([] { BinaryFile("a.bin", BinaryFile::Mode::CreateTruncate).Write(0, BytesOf("new")); }, &subject),
            ErrorNumber::DeviceIoError);
  EXPECT_EQ(subject, "a.bin");
  EXPECT_EQ(ReadFile(folder / "a.bin"), old);
  // Cut or extended at an open file: the failure is the file's.
  BinaryFile file("a.bin", BinaryFile::Mode::ReadWrite);
  platform::posix::InjectFailure(Call::Ftruncate, 1, EIO);
  EXPECT_EQ(ThrownErrorNumber([&] { file.SetLength(10); }, &subject), ErrorNumber::DeviceIoError);
  EXPECT_EQ(subject, "a.bin");
  EXPECT_EQ(file.Length(), 5000);
}

// A file system without the no-replace rename: a hard link, then the old name's unlink.
TEST_F(Seam, AMoveWithoutTheNoReplaceRenameLinksThenUnlinks) {
  WriteText(folder / "a.bin", "a");
  for (const int error : {EINVAL, ENOSYS}) {
    platform::posix::InjectFailure(Call::Rename, 1, error);
    platform::posix::InjectFailure(Call::Rename, 2, error);
    platform::MoveFile("a.bin", "b.bin");
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"b.bin"}) << error;
    platform::MoveFile("b.bin", "a.bin");
  }
  // An existing target makes the link fail: nothing is replaced.
  WriteText(folder / "c.bin", "c");
  platform::posix::InjectFailure(Call::Rename, 1, EINVAL);
  platform::posix::InjectFailure(Call::Rename, 2, EINVAL);
  EXPECT_EQ(ThrownErrorNumber([] { platform::MoveFile("a.bin", "c.bin"); }), ErrorNumber::FileAlreadyExists);
  EXPECT_EQ(ReadText(folder / "c.bin"), "c");
  // An unlink that fails after the link takes the link back: one file, under its old name.
  platform::posix::InjectFailure(Call::Rename, 1, EINVAL);
  platform::posix::InjectFailure(Call::Rename, 2, EINVAL);
  platform::posix::InjectFailure(Call::Unlink, 1, EIO);
  EXPECT_EQ(ThrownErrorNumber([] { platform::MoveFile("a.bin", "d.bin"); }), ErrorNumber::DeviceIoError);
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"a.bin", "c.bin"}));
}

TEST_F(Seam, AReplacementThatCannotTakeItsPlaceLeavesBothFilesWhole) {
  WriteText(folder / "list.txt", "old");
  WriteText(folder / "list.txt.tmp", "new");
  platform::posix::InjectFailure(Call::Rename, 1, EIO);
  std::string subject;
  EXPECT_EQ(ThrownErrorNumber([] { platform::ReplaceWith("list.txt", "list.txt.tmp"); }, &subject), ErrorNumber::DeviceIoError);
  EXPECT_EQ(subject, "list.txt.tmp -> list.txt");
  EXPECT_EQ(ReadText(folder / "list.txt"), "old");
  EXPECT_EQ(ReadText(folder / "list.txt.tmp"), "new");
  // Replaced, the folder's flush failing is reported: the rename may not last.
  platform::posix::InjectFailure(Call::Fsync, 1, EIO);
  EXPECT_EQ(ThrownErrorNumber([] { platform::ReplaceWith("list.txt", "list.txt.tmp"); }), ErrorNumber::DeviceIoError);
  EXPECT_EQ(ReadText(folder / "list.txt"), "new");
  EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"list.txt"});
}

// The log shows a flush only where a flush call ran and succeeded.
TEST_F(Seam, FlushEventsComeFromTheFlushCallsThatRan) {
  WriteText(folder / "a.bin", "a");
  fs::create_directory(folder.Path() / "out");
  WriteText(folder / "out/b.bin", "b");
  {
    FileEventLog log(folder.Path());
    platform::posix::InjectFailure(Call::Syncfs, 1, EIO);
    EXPECT_EQ(ThrownErrorNumber([] { platform::FlushFiles(std::vector<std::string>{"a.bin", "out\\b.bin"}); }), ErrorNumber::DeviceIoError);
    platform::posix::InjectFailure(Call::Fsync, 1, EIO);
    EXPECT_EQ(ThrownErrorNumber([] { platform::FlushFiles(std::vector<std::string>{"a.bin"}); }), ErrorNumber::DeviceIoError);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{});
  }
  FileEventLog log(folder.Path());
  platform::FlushFiles(std::vector<std::string>{"a.bin", "out\\b.bin"});
  EXPECT_EQ(platform::posix::CallsMade(Call::Syncfs), 2);  // the failed one above, and this one
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"flushed a.bin", "flushed out/b.bin", "folder flushed .", "folder flushed out"}));
}

// Starting to write a file out is no flush: it reports no flush, and when it fails nothing
// fails (the flush that follows puts the bytes on the disk or says why it cannot).
TEST_F(Seam, StartingToWriteOutIsNoFlushAndItsFailureIsNone) {
  const Bytes bytes = Pattern(100000, 4);
  FileEventLog log(folder.Path());
  {
    BinaryFile file("a.bin", BinaryFile::Mode::CreateTruncate);
    file.Write(0, bytes);
    file.StartWritingOut(0, 65536);
    platform::posix::InjectFailure(Call::SyncFileRange, 1, EIO);
    file.StartWritingOut(65536, 32768);
    file.Close();
  }
  EXPECT_EQ(platform::posix::CallsMade(Call::SyncFileRange), 2);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{});
  EXPECT_EQ(ReadFile(folder / "a.bin"), bytes);
}

// Names are tried as written: opening, writing and flushing a folder's files reads the folder
// for none of them.
TEST_F(Seam, FilesNamedAsTheyAreSpeltNeedNoFolderRead) {
  for (int i = 0; i < 50; ++i) {
    const std::string name = "f" + std::to_string(i) + ".bin";
    BinaryFile(name, BinaryFile::Mode::CreateTruncate).Write(0, BytesOf("x"));
    BinaryFile(name, BinaryFile::Mode::Read).Close();
    platform::FileLength(name);
    platform::MoveFile(name, "g" + std::to_string(i) + ".bin");
  }
  EXPECT_EQ(platform::posix::CallsMade(Call::OpenFolder), 0);
}

// Where a folder holds case twins, the name the user typed in a third spelling finds the first
// of them in name order: the upper-case forms, then the bytes ("A" before "a").
TEST_F(Seam, ACaseBlindLookUpAmongCaseTwinsFindsTheFirstInNameOrder) {
  WriteText(folder / "a.ADX", "lower");
  WriteText(folder / "A.adx", "upper");
  for (const char* typed : {"a.adx", "A.ADX", "a.Adx"}) {
    EXPECT_EQ(platform::Resolve(typed), folder.Path() / "A.adx") << typed;
    EXPECT_EQ(platform::FoundName(typed), "A.adx") << typed;
  }
  EXPECT_EQ(platform::Resolve("a.ADX"), folder.Path() / "a.ADX");  // a spelling that exists is itself
}

// Starting a program is one call at the seam, as on Windows: a start that fails there, a
// program that is not there and a folder that is not there are each "cannot start".
TEST_F(Seam, AProgramStartsThroughTheSeamAndItsFailuresSayItCannotStart) {
  const std::string marker = (folder.Path() / "started").string();
  const platform::ProgramCall touch{"sh", {"-c", "echo > started"}};
  platform::posix::InjectFailure(Call::Spawn, 1, EAGAIN);
  EXPECT_FALSE(platform::StartProgram(touch, folder.Str()));
  EXPECT_FALSE(platform::StartProgram({"benchkit-no-such-program", {}}, folder.Str()));
  EXPECT_FALSE(platform::StartProgram(touch, (folder.Path() / "none").string()));
  EXPECT_TRUE(platform::StartProgram(touch, folder.Str()));
  EXPECT_EQ(platform::posix::CallsMade(Call::Spawn), 4);
  // Not waited for: it runs on its own, in the folder given.
  for (int i = 0; i < 600 && !fs::exists(marker); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(fs::exists(marker));
}

// The module loader finds the program's own folder and loads through the seam: each failure is
// no function, with a reason.
TEST_F(Seam, AModuleThatCannotBeHadIsNoFunctionWithAReason) {
  for (const Call call : {Call::Readlink, Call::Dlopen}) {
    SCOPED_TRACE(platform::posix::NameOf(call));
    platform::posix::ClearInjectedFailures();
    platform::posix::InjectFailure(call, 1, EIO);
    std::string error;
    EXPECT_EQ(platform::ModuleFunction("lib/benchkit/none.so", "f", &error), nullptr);
    EXPECT_NE(error, "");
    EXPECT_EQ(platform::posix::CallsMade(Call::Dlopen), call == Call::Dlopen ? 1 : 0);
  }
  std::string error;
  EXPECT_EQ(platform::ModuleFunction("lib/benchkit/none.so", "f", &error), nullptr);
  EXPECT_NE(error.find("none.so"), std::string::npos) << error;
}

// The process's own folder comes through the seam: a relative name is found below it.
TEST_F(Seam, TheProcesssFolderIsAskedAtTheSeam) {
  WriteText(folder / "a.bin", "a");
  const int before = platform::posix::CallsMade(Call::Getcwd);
  EXPECT_EQ(platform::Resolve("A.BIN"), folder.Path() / "a.bin");
  EXPECT_GT(platform::posix::CallsMade(Call::Getcwd), before);
}

}  // namespace
