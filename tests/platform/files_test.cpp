/*
 * Checks moves, deletes, folder creation, random-access reads and writes, block copies and text
 * output against real files. Each test makes a TempFolder before anything else, because the bare
 * names given to the platform calls have to land in the folder whose paths the checks then read
 * back. Refusals are compared by error number, and the files involved are often read afterwards to
 * show that a refused call changed nothing. Steps within a test build on the files earlier steps
 * left, so their order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/binary_file.h"
#include "platform/file_copy.h"
#include "platform/file_ops.h"
#include "platform/runtime_error.h"
#include "platform/text_file.h"
#include "support/block_buffers.h"
#include "support/file_fixtures.h"
#include "support/runtime_errors.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::BinaryFile;
using platform::ErrorNumber;
using testing_support::Bytes;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::ThrownErrorNumber;
using testing_support::WriteText;

TEST(FileOps, MoveNeverReplacesAnExistingFile) {
  TempFolder folder;
  WriteText(folder / "a.adx", "source");
  WriteText(folder / "b.adx", "kept");
  EXPECT_EQ(ThrownErrorNumber([] { platform::MoveFile("a.adx", "b.adx"); }), ErrorNumber::FileAlreadyExists);
  EXPECT_EQ(testing_support::ReadText(folder / "b.adx"), "kept");
  EXPECT_EQ(testing_support::ReadText(folder / "a.adx"), "source");

  // The refused move left a.adx in place, so it can now be moved for real. With a.adx gone, moving
  // it again reports the missing source, while b.adx still exists and its move fails on the
  // missing target folder instead.
  fs::create_directory(folder.Path() / "44100");
  platform::MoveFile("a.adx", "44100\\a.adx");
  EXPECT_EQ(testing_support::ReadText(folder.Path() / "44100" / "a.adx"), "source");
  EXPECT_EQ(ThrownErrorNumber([] { platform::MoveFile("a.adx", "c.adx"); }), ErrorNumber::FileNotFound);
  EXPECT_EQ(ThrownErrorNumber([] { platform::MoveFile("b.adx", "nowhere\\b.adx"); }), ErrorNumber::PathNotFound);
}

TEST(FileOps, AMoveToAnotherFileSystemCopiesTheFileLeavingOneInOnePlace) {
  TempFolder folder;
  const testing_support::OtherFileSystemFolder away;
  if (!away.IsOtherThan(folder.Path())) GTEST_SKIP() << testing_support::kNoOtherFileSystem;
  WriteText(folder / "a.adx", "moved");
  WriteText(folder / "b.adx", "kept");
  platform::MoveFile("a.adx", (away.Path() / "a.adx").string());
  EXPECT_FALSE(testing_support::Exists(folder / "a.adx"));
  EXPECT_EQ(testing_support::ReadText(away.Path() / "a.adx"), "moved");

  // The target name is taken by the first move's result, so this one must be refused across file
  // systems too.
  EXPECT_EQ(ThrownErrorNumber([&] { platform::MoveFile("b.adx", (away.Path() / "a.adx").string()); }), ErrorNumber::FileAlreadyExists);
  EXPECT_EQ(testing_support::ReadText(away.Path() / "a.adx"), "moved");

  // A read-only source could not be deleted once copied: it stays, and no copy is left.
  fs::permissions(folder.Path() / "b.adx", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);
  EXPECT_EQ(ThrownErrorNumber([&] { platform::MoveFile("b.adx", (away.Path() / "b.adx").string()); }), ErrorNumber::PathFileAccessError);
  EXPECT_EQ(testing_support::ReadText(folder / "b.adx"), "kept");
  EXPECT_FALSE(testing_support::Exists(away.Path() / "b.adx"));
}

TEST(FileOps, DeleteLengthAndFolders) {
  TempFolder folder;
  WriteText(folder / "x.bin", "12345");
  EXPECT_EQ(platform::FileLength("x.bin"), 5);
  EXPECT_EQ(platform::FileLength("X.BIN"), 5);
  EXPECT_EQ(ThrownErrorNumber([] { platform::FileLength("y.bin"); }), ErrorNumber::FileNotFound);
  // This has to run before sub is made below: a missing folder part gives PathNotFound, a missing
  // file in an existing folder FileNotFound.
  EXPECT_EQ(ThrownErrorNumber([] { platform::FileLength("sub\\y.bin"); }), ErrorNumber::PathNotFound);

  platform::MakeFolder("sub");
  EXPECT_TRUE(platform::FolderExists("sub"));
  EXPECT_EQ(ThrownErrorNumber([] { platform::MakeFolder("sub"); }), ErrorNumber::PathFileAccessError);
  // DeleteFile treats a folder as no file at all, and the folder must survive the attempt.
  EXPECT_EQ(ThrownErrorNumber([] { platform::DeleteFile("sub"); }), ErrorNumber::FileNotFound);
  EXPECT_TRUE(platform::EntryExists("sub"));

  platform::DeleteFile("x.bin");
  EXPECT_FALSE(platform::EntryExists("x.bin"));
  EXPECT_EQ(ThrownErrorNumber([] { platform::DeleteFile("x.bin"); }), ErrorNumber::FileNotFound);
}

TEST(BinaryFile, ReadsPastTheEndAsZerosAndKeepsLengthInReadWrite) {
  TempFolder folder;
  WriteText(folder / "f.bin", "ABCDEFGH");
  {
    BinaryFile file("f.bin", BinaryFile::Mode::ReadWrite);  // not shortened on open
    EXPECT_EQ(file.Length(), 8);
    // The 0xEE filling shows that ReadPadded writes its zeros itself. From offset 5 of 8 bytes
    // only F, G and H remain, so the other three bytes of the buffer must be cleared.
    Bytes buffer(6, 0xEE);
    EXPECT_EQ(file.ReadSome(5, buffer), 3u);
    file.ReadPadded(5, buffer);
    EXPECT_EQ(buffer, (Bytes{'F', 'G', 'H', 0, 0, 0}));
    file.Write(2, testing_support::BytesOf("xy"));
    // Position 10 lies two bytes past the end; the one-byte write moves the position to 11 and the
    // gap at 8 and 9 reads back as zeros.
    file.Seek(10);
    file.WriteNext(testing_support::BytesOf("!"));
    EXPECT_EQ(file.Position(), 11);
  }
  EXPECT_EQ(ReadFile(folder / "f.bin"), (Bytes{'A', 'B', 'x', 'y', 'E', 'F', 'G', 'H', 0, 0, '!'}));
  {
    // Emptying the file here is what makes the single Z written further down its whole content.
    BinaryFile file("f.bin", BinaryFile::Mode::CreateTruncate);
    EXPECT_EQ(file.Length(), 0);
  }
  EXPECT_EQ(ThrownErrorNumber([] { BinaryFile("missing.bin", BinaryFile::Mode::Read); }), ErrorNumber::FileNotFound);
  EXPECT_EQ(ThrownErrorNumber([] { BinaryFile("missing.bin", BinaryFile::Mode::ReadWriteExisting); }), ErrorNumber::FileNotFound);
  EXPECT_FALSE(fs::exists(folder.Path() / "missing.bin"));
  {
    BinaryFile file("f.bin", BinaryFile::Mode::ReadWriteExisting);
    file.Write(0, testing_support::BytesOf("Z"));
  }
  EXPECT_EQ(ReadFile(folder / "f.bin"), testing_support::BytesOf("Z"));
  fs::create_directory(folder.Path() / "dir");
  EXPECT_EQ(ThrownErrorNumber([] { BinaryFile("dir", BinaryFile::Mode::Read); }), ErrorNumber::PathFileAccessError);
}

TEST(FileCopy, CopiesWithoutHoldingTheDataAndPadsPastTheEndWithZeros) {
  TempFolder folder;
  const Bytes source = testing_support::Pattern(300000, 5);
  testing_support::WriteFile(folder / "src.bin", source);
  BinaryFile in("src.bin", BinaryFile::Mode::Read);
  BinaryFile out("dst.bin", BinaryFile::Mode::CreateTruncate);
  // 200000 bytes through a 4096-byte buffer take 48 full blocks and a last one of 3392, so both
  // whole and partial blocks are covered.
  std::vector<std::uint8_t> buffer = testing_support::PoisonedBlock(4096);

  const auto whole = platform::CopyBytes(in, 1000, out, 10, 200000, buffer);
  EXPECT_EQ(whole.failure, platform::CopyOutcome::Failure::None);
  EXPECT_EQ(whole.copied, 200000);
  // Only 10 of the 100 bytes exist after offset 299990. The shortfall comes back in the outcome,
  // and those 10 bytes land at 0 to 9, just before the range the first copy filled.
  const auto past = platform::CopyBytes(in, 299990, out, 0, 100, buffer);
  EXPECT_EQ(past.failure, platform::CopyOutcome::Failure::SourceEnded);
  EXPECT_EQ(past.copied, 10);

  // The source has 1000 bytes left from 299000, so 4000 zeros follow them and the target ends at
  // 505000.
  platform::CopyPadded(in, 299000, out, 500000, 5000, buffer);  // a member that shrank: zeros for the rest
  out.Close();
  const Bytes result = ReadFile(folder / "dst.bin");
  // A shorter result must stop the test here, since the ranges below would run past its end.
  ASSERT_EQ(result.size(), 505000u);
  EXPECT_TRUE(std::equal(result.begin() + 10, result.begin() + 200010, source.begin() + 1000));
  EXPECT_TRUE(std::equal(result.begin() + 500000, result.begin() + 501000, source.begin() + 299000));
  EXPECT_TRUE(std::all_of(result.begin() + 501000, result.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST(TextFileWriter, WritesCrLfLines) {
  TempFolder folder;
  {
    // The writer's scope ends before the file is read back; the empty line must still produce its
    // own CR LF.
    platform::TextFileWriter log("hushcut.log");
    log.WriteLine("track01.wav");
    log.WriteLine("");
  }
  EXPECT_EQ(testing_support::ReadText(folder / "hushcut.log"), "track01.wav\r\n\r\n");
}

}  // namespace
