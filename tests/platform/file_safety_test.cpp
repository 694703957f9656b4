// What the host layer guarantees where Linux differs from Windows: names a job makes are its
// own whatever else the folder holds in another letter case, read-only files are neither deleted
// nor written, a replacement keeps the original's permission bits, flushes come before the
// deletes that rely on them, and a move to another file system copies, flushes, then deletes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "platform/binary_file.h"
#include "platform/file_identity.h"
#include "platform/file_ops.h"
#include "platform/listing.h"
#include "platform/name_set.h"
#include "platform/paths.h"
#include "platform/runtime_error.h"
#include "platform/text_file.h"
#include "support/file_event_log.h"
#include "support/file_fixtures.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::BinaryFile;
using platform::ErrorNumber;
using namespace testing_support;

template <typename F>
ErrorNumber ErrorOf(F f) {
  try {
    f();
  } catch (const platform::RuntimeError& e) {
    return e.Number();
  }
  return ErrorNumber::InternalError;
}

void Write(const char* name, const char* text) { BinaryFile(name, BinaryFile::Mode::CreateTruncate).Write(0, BytesOf(text)); }

unsigned ModeOf(const fs::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

TEST(NewNames, AFileAJobMakesGetsExactlyItsNameBesideACaseTwin) {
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
  EXPECT_EQ(platform::ResolveNew("track01.wav"), folder.Path() / "track01.wav");
  EXPECT_EQ(platform::ResolveNew("SUB\\track01.wav"), folder.Path() / "Sub" / "track01.wav");
  EXPECT_TRUE(platform::IsOrdinaryFile("TRACK01.wav"));
  EXPECT_FALSE(platform::IsOrdinaryFileExactly("TRACK01.wav"));
  EXPECT_TRUE(platform::IsOrdinaryFileExactly("Track01.WAV"));

  // FoundName pins the spelling on the disk; the folder part stays as typed.
  EXPECT_EQ(platform::FoundName("track01.wav"), "Track01.WAV");
  EXPECT_EQ(platform::FoundName(folder / "TRACK01.wav"), folder / "Track01.WAV");
  EXPECT_EQ(platform::FoundName("sub\\..\\track01.wav"), "sub\\..\\Track01.WAV");
  EXPECT_EQ(platform::FoundName("missing.wav"), "missing.wav");
  EXPECT_EQ(platform::FoundName("sub\\"), "sub\\");

  EXPECT_TRUE(platform::IsSameEntry("track01.wav", "Track01.WAV"));
  EXPECT_FALSE(platform::IsSameEntry("track01.wav", "track01.wav"));  // a new name of its own
}

TEST(NewNames, ANameSetComparesAsTheFileSystemDoes) {
  platform::NameSet names;
  names.Add("a.sfa");
  EXPECT_TRUE(names.Contains("a.sfa"));
  EXPECT_FALSE(names.Contains("A.sfa"));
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
    EXPECT_EQ(ErrorOf(c.act), c.error) << c.what;
    EXPECT_EQ(ReadText(folder / "ro.bin"), "kept") << c.what;
    EXPECT_EQ(ReadText(folder / "other.bin"), "other") << c.what;
  }
}

TEST(ReadOnlyFiles, AnyWriteBitMakesAFileWritableAndAReadOnlyOneCanStillBeReadAndMoved) {
  TempFolder folder;
  for (const auto& [name, mode] : std::vector<std::pair<std::string, fs::perms>>{
           {"owner.bin", fs::perms::owner_write}, {"group.bin", fs::perms::owner_read | fs::perms::group_write}}) {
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

TEST(Permissions, AReplacementGetsTheOriginalsBitsAndStaysRemovableBesideAReadOnlyOne) {
  const struct {
    unsigned original, replacement;
  } cases[] = {{0600, 0600}, {0640, 0640}, {0755, 0755}, {0664, 0664}, {0444, 0644}, {0400, 0600}};
  for (const auto& c : cases) {
    TempFolder folder;
    WriteText(folder / "list.txt", "x");
    WriteText(folder / "list.txt.tmp", "y");
    fs::permissions(folder.Path() / "list.txt", static_cast<fs::perms>(c.original));
    platform::CopyPermissions("list.txt", "list.txt.tmp");
    EXPECT_EQ(ModeOf(folder.Path() / "list.txt.tmp"), c.replacement) << std::oct << c.original;
  }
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
  EXPECT_EQ(ErrorOf([] { platform::FlushFiles(std::vector<std::string>{"gone.bin"}); }), ErrorNumber::FileNotFound);
}

// Skips, saying so, where /dev/shm is no other file system than the test folder's.
#define SKIP_UNLESS_OTHER_FILE_SYSTEM(other, folder) \
  if (!(other).IsOtherThan((folder).Path())) GTEST_SKIP() << "/dev/shm is on the test folder's file system: no move between file systems to test"

TEST(MoveAcrossFileSystems, CopiesFlushesThenDeletesKeepingModeAndTimes) {
  TempFolder folder;
  OtherFileSystemFolder other;
  SKIP_UNLESS_OTHER_FILE_SYSTEM(other, folder);
  const Bytes content = Pattern(3 * 1024 * 1024 + 5, 7);
  WriteFile(folder / "bootfile.bin", content);
  fs::permissions(folder.Path() / "bootfile.bin", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const auto when = fs::file_time_type::clock::now() - std::chrono::hours(50);
  fs::last_write_time(folder.Path() / "bootfile.bin", when);
  FileEventLog log(other.Path());
  platform::MoveFile("bootfile.bin", (other.Path() / "bootfile.bin").string());
  EXPECT_FALSE(Exists(folder / "bootfile.bin"));
  EXPECT_EQ(ReadFile(other.Path() / "bootfile.bin"), content);
  EXPECT_EQ(ModeOf(other.Path() / "bootfile.bin"), 0640u);
  EXPECT_EQ(fs::last_write_time(other.Path() / "bootfile.bin"), when);
  const std::string source = fs::path(folder / "bootfile.bin").lexically_relative(other.Path()).string();
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"flushed bootfile.bin", "folder flushed .", "deleted " + source}));
}

TEST(MoveAcrossFileSystems, NeverReplacesMovesNoFolderAndAFailedCopyKeepsTheSource) {
  TempFolder folder;
  OtherFileSystemFolder other;
  SKIP_UNLESS_OTHER_FILE_SYSTEM(other, folder);
  const std::string target = (other.Path() / "b.bin").string();
  WriteText(folder / "a.bin", "source");
  WriteText(target, "kept");
  EXPECT_EQ(ErrorOf([&] { platform::MoveFile("a.bin", target); }), ErrorNumber::FileAlreadyExists);
  EXPECT_EQ(ReadText(target), "kept");
  fs::create_directory(folder.Path() / "sub");
  EXPECT_EQ(ErrorOf([&] { platform::MoveFile("sub", (other.Path() / "sub").string()); }), ErrorNumber::RenameAcrossDrives);
  EXPECT_TRUE(fs::is_directory(folder.Path() / "sub"));

  // A copy that cannot be completed (the disk "fills" at 1 MiB) keeps the source and leaves no
  // partial target.
  const Bytes big = Pattern(3 * 1024 * 1024, 3);
  WriteFile(folder / "big.bin", big);
  struct rlimit saved {};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  const auto previous = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = saved;
  limited.rlim_cur = 1024 * 1024;
  ::setrlimit(RLIMIT_FSIZE, &limited);
  const ErrorNumber error = ErrorOf([&] { platform::MoveFile("big.bin", (other.Path() / "big.bin").string()); });
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous);
  EXPECT_EQ(error, ErrorNumber::DiskFull);
  EXPECT_EQ(ReadFile(folder / "big.bin"), big);
  EXPECT_FALSE(Exists(other.Path() / "big.bin"));
}

}  // namespace
