// What the host layer guarantees where Linux differs from Windows: names a job makes are its
// own whatever else the folder holds in another letter case, read-only files are neither deleted
// nor written, a replacement keeps the original's permission bits, flushes come before the
// deletes that rely on them, and a move to another file system copies, flushes, then deletes.
// Where Windows names ignore letter case, the same calls find the one entry a name has.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "platform/binary_file.h"
#include "platform/file_identity.h"
#include "platform/file_ops.h"
#include "platform/listing.h"
#include "platform/name_set.h"
#include "platform/paths.h"
#include "platform/runtime_error.h"
#include "platform/text_file.h"
#include "support/failing_files.h"
#include "support/file_event_log.h"
#include "support/file_fixtures.h"
#include "support/host.h"
#include "support/runtime_errors.h"
#include "support/same_entry.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::BinaryFile;
using platform::ErrorNumber;
using namespace testing_support;

void Write(const char* name, const char* text) { BinaryFile(name, BinaryFile::Mode::CreateTruncate).Write(0, BytesOf(text)); }

TEST(NewNames, AFileAJobMakesGetsExactlyItsNameBesideACaseTwin) {
  if (HostIsWindows()) GTEST_SKIP() << "a Windows folder cannot hold two names that differ only in letter case";
  struct Case {
    const char* what;
    std::function<void()> make;
    std::vector<std::string> tree;  // afterwards; a.adx always still reads "twin"
  };
  const std::vector<Case> cases{
      {"create", [] { Write("A.ADX", "new"); }, {"A.ADX", "a.adx", "sub/", "sub/x.bin"}},
      {"open or create", [] { BinaryFile("A.adx", BinaryFile::Mode::ReadWrite).Write(0, BytesOf("new")); }, {"A.adx", "a.adx", "sub/", "sub/x.bin"}},
      {"text file", [] { platform::TextFileWriter("a.ADX").WriteLine("new"); }, {"a.ADX", "a.adx", "sub/", "sub/x.bin"}},
      {"move to", [] { platform::MoveFile("sub\\x.bin", "A.ADX"); }, {"A.ADX", "a.adx", "sub/"}},
      {"folder", [] { platform::MakeFolder("A.ADX"); }, {"A.ADX/", "a.adx", "sub/", "sub/x.bin"}},
      {"folder part found in any case", [] { Write("SUB\\A.ADX", "new"); }, {"a.adx", "sub/", "sub/A.ADX", "sub/x.bin"}},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    WriteText(folder / "a.adx", "twin");
    fs::create_directory(folder.Path() / "sub");
    WriteText(folder.Path() / "sub" / "x.bin", "x");
    c.make();
    EXPECT_EQ(TreeOf(folder.Path()), c.tree) << c.what;
    EXPECT_EQ(ReadText(folder / "a.adx"), "twin") << c.what;
  }
}

TEST(NewNames, ExistingFilesTheUserNamedAreStillFoundInAnyCase) {
  TempFolder folder;
  WriteText(folder / "Track01.WAV", "track");
  fs::create_directory(folder.Path() / "Sub");
  EXPECT_EQ(ReadText(platform::Resolve("track01.wav")), "track");
  // A new name is spelt as written; on Windows it reaches the file of that name in any case.
  const bool windows = HostIsWindows();
  EXPECT_EQ(platform::ResolveNew("track01.wav").filename(), "track01.wav");
  EXPECT_TRUE(Reaches(platform::ResolveNew("track01.wav"), windows ? folder.Path() / "Track01.WAV" : folder.Path() / "track01.wav"));
  EXPECT_TRUE(Reaches(platform::ResolveNew("SUB\\track01.wav"), folder.Path() / "Sub" / "track01.wav"));
  EXPECT_TRUE(platform::IsOrdinaryFile("TRACK01.wav"));
  EXPECT_EQ(platform::IsOrdinaryFileExactly("TRACK01.wav"), windows);
  EXPECT_TRUE(platform::IsOrdinaryFileExactly("Track01.WAV"));

  // FoundName pins the spelling on the disk; the folder part stays as typed.
  EXPECT_EQ(platform::FoundName("track01.wav"), "Track01.WAV");
  EXPECT_EQ(platform::FoundName(folder / "TRACK01.wav"), folder / "Track01.WAV");
  EXPECT_EQ(platform::FoundName("sub\\..\\track01.wav"), "sub\\..\\Track01.WAV");
  EXPECT_EQ(platform::FoundName("missing.wav"), "missing.wav");
  EXPECT_EQ(platform::FoundName("sub\\"), "sub\\");

  EXPECT_TRUE(platform::IsSameEntry("track01.wav", "Track01.WAV"));
  EXPECT_EQ(platform::IsSameEntry("track01.wav", "track01.wav"), windows);  // here a new name of its own
  EXPECT_FALSE(platform::IsSameEntry("track01.wav", "track02.wav"));
}

TEST(NewNames, ANameSetComparesAsTheFileSystemDoes) {
  platform::NameSet names;
  names.Add("a.sfa");
  EXPECT_TRUE(names.Contains("a.sfa"));
  EXPECT_EQ(names.Contains("A.sfa"), HostIsWindows());  // one file on Windows, two here
  EXPECT_FALSE(names.Contains("a.sf"));
}

TEST(ReadOnlyFiles, AreNeitherDeletedNorWrittenWhoeverRunsTheTool) {
  struct Case {
    const char* what;
    std::function<void()> act;
    ErrorNumber error;
  };
  const std::vector<Case> cases{
      {"delete", [] { platform::DeleteFile("ro.bin"); }, ErrorNumber::PathFileAccessError},
      {"delete in another case", [] { platform::DeleteFile("RO.BIN"); }, ErrorNumber::PathFileAccessError},
      {"create over", [] { BinaryFile("ro.bin", BinaryFile::Mode::CreateTruncate); }, ErrorNumber::PathFileAccessError},
      {"open to write", [] { BinaryFile("ro.bin", BinaryFile::Mode::ReadWrite); }, ErrorNumber::PathFileAccessError},
      {"patch in place", [] { BinaryFile("RO.BIN", BinaryFile::Mode::ReadWriteExisting); }, ErrorNumber::PathFileAccessError},
      {"text over", [] { platform::TextFileWriter("ro.bin"); }, ErrorNumber::PathFileAccessError},
      {"move over", [] { platform::MoveFile("other.bin", "ro.bin"); }, ErrorNumber::FileAlreadyExists},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    WriteText(folder / "ro.bin", "kept");
    WriteText(folder / "other.bin", "other");
    fs::permissions(folder.Path() / "ro.bin", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_TRUE(platform::IsReadOnly("ro.bin"));
    EXPECT_TRUE(platform::IsReadOnly("RO.Bin"));  // typed in another letter case: the same file
    EXPECT_EQ(ThrownErrorNumber(c.act), c.error) << c.what;
    EXPECT_EQ(ReadText(folder / "ro.bin"), "kept") << c.what;
    EXPECT_EQ(ReadText(folder / "other.bin"), "other") << c.what;
  }
}

TEST(ReadOnlyFiles, AnyWriteBitMakesAFileWritableAndAReadOnlyOneCanStillBeReadAndMoved) {
  TempFolder folder;
  std::vector<std::pair<std::string, fs::perms>> writable{{"owner.bin", fs::perms::owner_write}};
  // Windows keeps the owner's write bit alone, as the read-only attribute.
  if (!HostIsWindows()) writable.emplace_back("group.bin", fs::perms::owner_read | fs::perms::group_write);
  for (const auto& [name, mode] : writable) {
    WriteText(folder / name, "x");
    fs::permissions(folder.Path() / name, mode);
    EXPECT_FALSE(platform::IsReadOnly(name)) << name;
    platform::DeleteFile(name);
  }
  WriteText(folder / "ro.bin", "kept");
  fs::permissions(folder.Path() / "ro.bin", fs::perms::owner_read);
  EXPECT_EQ(ReadText(platform::Resolve("ro.bin")), "kept");
  platform::MoveFile("ro.bin", "moved.bin");  // a rename does not write the file, as on Windows
  EXPECT_EQ(ReadText(folder / "moved.bin"), "kept");
}

// The tests' own way to make a file fail takes any name, a quote too, and frees the file afterwards.
TEST(ReadOnlyFiles, AnImmutableFileOfAnyNameStaysUntilItsHoldEnds) {
  TempFolder folder;
  WriteText(folder / "it's.bin", "kept");
  {
    const Immutable locked(folder.Path() / "it's.bin");
    if (!locked.Held()) GTEST_SKIP() << "no immutable files here";
    // The immutable flag refuses as Permission denied; the read-only attribute that stands for it on Windows as a read-only file.
    EXPECT_EQ(ThrownErrorNumber([] { platform::DeleteFile("it's.bin"); }), HostIsWindows() ? ErrorNumber::PathFileAccessError : ErrorNumber::PermissionDenied);
    EXPECT_EQ(ReadText(folder / "it's.bin"), "kept");
  }
  platform::DeleteFile("it's.bin");
  EXPECT_FALSE(Exists(folder / "it's.bin"));
}

TEST(Permissions, AReplacementGetsTheOriginalsBitsAndStaysRemovableBesideAReadOnlyOne) {
  struct Case {
    unsigned original, replacement;
  };
  // Windows has the read-only attribute in place of the bits: the replacement is never read-only.
  const std::vector<Case> cases = HostIsWindows() ? std::vector<Case>{{0666, 0666}, {0444, 0666}}
                                                  : std::vector<Case>{{0600, 0600}, {0640, 0640}, {0755, 0755}, {0664, 0664}, {0444, 0644}, {0400, 0600}};
  for (const bool replacementReadOnly : {false, true}) {
    for (const auto& c : cases) {
      TempFolder folder;
      WriteText(folder / "list.txt", "x");
      WriteText(folder / "list.txt.tmp", "y");
      fs::permissions(folder.Path() / "list.txt", static_cast<fs::perms>(c.original));
      if (replacementReadOnly) fs::permissions(folder.Path() / "list.txt.tmp", static_cast<fs::perms>(0444));
      platform::CopyPermissions("list.txt", "list.txt.tmp");
      EXPECT_EQ(PermissionBits(folder.Path() / "list.txt.tmp"), c.replacement) << std::oct << c.original << " " << replacementReadOnly;
      EXPECT_EQ(PermissionBits(folder.Path() / "list.txt"), c.original) << std::oct << c.original;
    }
  }
  TempFolder folder;
  WriteText(folder / "list.txt.tmp", "y");
  EXPECT_EQ(ThrownErrorNumber([] { platform::CopyPermissions("gone.txt", "list.txt.tmp"); }), ErrorNumber::FileNotFound);
}

TEST(Flushes, OneFileWithItsFolderOrOneFlushPerFileSystemForSeveral) {
  TempFolder folder;
  fs::create_directory(folder.Path() / "out");
  WriteText(folder / "a.bin", "a");
  WriteText(folder.Path() / "out" / "b.bin", "b");
  FileEventLog log(folder.Path());
  platform::FlushFiles(std::vector<std::string>{"a.bin"});
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"flushed a.bin", "folder flushed ."}));
  platform::FlushFiles(std::vector<std::string>{"a.bin", "OUT\\b.bin"});
  platform::FlushFolderOf("out\\b.bin");
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"flushed a.bin", "folder flushed .", "flushed a.bin", "flushed out/b.bin",
                                                   "folder flushed .", "folder flushed out", "folder flushed out"}));
  EXPECT_EQ(ThrownErrorNumber([] { platform::FlushFiles(std::vector<std::string>{"gone.bin"}); }), ErrorNumber::FileNotFound);
}

// Skips, saying so, where the host has no other file system than the test folder's.
#define SKIP_UNLESS_OTHER_FILE_SYSTEM(other, folder) \
  if (!(other).IsOtherThan((folder).Path())) GTEST_SKIP() << kNoOtherFileSystem

TEST(MoveAcrossFileSystems, CopiesFlushesThenDeletesKeepingModeAndTimes) {
  TempFolder folder;
  OtherFileSystemFolder other;
  SKIP_UNLESS_OTHER_FILE_SYSTEM(other, folder);
  const Bytes content = Pattern(3 * 1024 * 1024 + 5, 7);
  WriteFile(folder / "bootfile.bin", content);
  fs::permissions(folder.Path() / "bootfile.bin", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::last_write_time(folder.Path() / "bootfile.bin", fs::file_time_type::clock::now() - std::chrono::hours(50));
  const auto when = fs::last_write_time(folder.Path() / "bootfile.bin");  // as the host keeps it (whole seconds on Windows)
  FileEventLog log(other.Path());
  platform::MoveFile("bootfile.bin", (other.Path() / "bootfile.bin").string());
  EXPECT_FALSE(Exists(folder / "bootfile.bin"));
  EXPECT_EQ(ReadFile(other.Path() / "bootfile.bin"), content);
  EXPECT_EQ(PermissionBits(other.Path() / "bootfile.bin"), HostIsWindows() ? 0666u : 0640u);
  EXPECT_EQ(fs::last_write_time(other.Path() / "bootfile.bin"), when);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"flushed bootfile.bin", "folder flushed .", "deleted " + log.Shown(folder / "bootfile.bin")}));
}

TEST(MoveAcrossFileSystems, NeverReplacesAndMovesNoFolder) {
  TempFolder folder;
  OtherFileSystemFolder other;
  SKIP_UNLESS_OTHER_FILE_SYSTEM(other, folder);
  const std::string target = (other.Path() / "b.bin").string();
  WriteText(folder / "a.bin", "source");
  WriteText(target, "kept");
  EXPECT_EQ(ThrownErrorNumber([&] { platform::MoveFile("a.bin", target); }), ErrorNumber::FileAlreadyExists);
  EXPECT_EQ(ReadText(target), "kept");
  EXPECT_EQ(ReadText(folder / "a.bin"), "source");
  fs::create_directory(folder.Path() / "sub");
  EXPECT_EQ(ThrownErrorNumber([&] { platform::MoveFile("sub", (other.Path() / "sub").string()); }), ErrorNumber::RenameAcrossDrives);
  EXPECT_TRUE(fs::is_directory(folder.Path() / "sub"));
  EXPECT_FALSE(Exists(other.Path() / "sub"));
}

// A read-only file is renamed on its file system, but not moved to another: the move copies it,
// and the read-only original could not be deleted afterwards. Windows's MoveFileEx documents
// that case ("If the file is successfully copied to a different volume and the original file is
// unable to be deleted, the function succeeds leaving the source file intact"), which would
// leave the file in two places; both hosts refuse it with error 75 before anything is copied.
TEST(MoveAcrossFileSystems, AReadOnlyFileIsRenamedButNeverMovedToAnotherFileSystem) {
  TempFolder folder;
  OtherFileSystemFolder other;
  SKIP_UNLESS_OTHER_FILE_SYSTEM(other, folder);
  WriteText(folder / "ro.bin", "kept");
  fs::permissions(folder.Path() / "ro.bin", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  platform::MoveFile("ro.bin", "renamed.bin");
  EXPECT_EQ(ReadText(folder / "renamed.bin"), "kept");
  FileEventLog log(folder.Path());
  EXPECT_EQ(ThrownErrorNumber([&] { platform::MoveFile("renamed.bin", (other.Path() / "ro.bin").string()); }), ErrorNumber::PathFileAccessError);
  EXPECT_EQ(ReadText(folder / "renamed.bin"), "kept");
  EXPECT_TRUE(platform::IsReadOnly("renamed.bin"));
  EXPECT_FALSE(Exists(other.Path() / "ro.bin"));
  EXPECT_EQ(log.Lines(), std::vector<std::string>{});  // nothing copied, nothing flushed
}

TEST(MoveAcrossFileSystems, ACopyThatFailsPartWayIsRemovedAndTheSourceStays) {
  TempFolder folder;
  OtherFileSystemFolder other;
  SKIP_UNLESS_OTHER_FILE_SYSTEM(other, folder);
  if (!FileSizeLimits()) GTEST_SKIP() << "this host limits no process's file sizes: no copy fails part-way here";
  // The disk "fills" at 1 MiB.
  const Bytes big = Pattern(3 * 1024 * 1024, 3);
  WriteFile(folder / "big.bin", big);
  std::optional<ErrorNumber> error;
  {
    const ProcessFileSizeLimit limit(1024 * 1024);
    error = ThrownErrorNumber([&] { platform::MoveFile("big.bin", (other.Path() / "big.bin").string()); });
  }
  EXPECT_EQ(error, ErrorNumber::DiskFull);
  EXPECT_EQ(ReadFile(folder / "big.bin"), big);
  EXPECT_FALSE(Exists(other.Path() / "big.bin"));
}

TEST(MoveAcrossFileSystems, ASourceThatCannotBeDeletedStaysAndTheCopyGoes) {
  TempFolder folder;
  OtherFileSystemFolder other;
  SKIP_UNLESS_OTHER_FILE_SYSTEM(other, folder);
  WriteText(folder / "open.bin", "kept");
  const HeldOpen held(folder.Path() / "open.bin");
  if (!held.Held()) GTEST_SKIP() << "Linux deletes a file another program holds open: nothing keeps a source here";
  const auto error = ThrownErrorNumber([&] { platform::MoveFile("open.bin", (other.Path() / "open.bin").string()); });
  // A file another program holds without sharing its deletion: the system's sharing violation.
  EXPECT_EQ(error, ErrorNumber::PermissionDenied) << "the move reported success, or another error";
  EXPECT_EQ(ReadText(folder / "open.bin"), "kept");
  EXPECT_FALSE(Exists(other.Path() / "open.bin"));
}

}  // namespace
