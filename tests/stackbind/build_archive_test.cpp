#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "build_archive.h"
#include "platform/pulse.h"
#include "platform/runtime_error.h"
#include "command_line.h"
#include "support/afs_fixtures.h"
#include "support/file_fixtures.h"
#include "support/temp_folder.h"
#include "support/host.h"
#include "support/recording_job_ui.h"
#include "support/runtime_errors.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// Builds with one block buffer for every build, as the window keeps one; a short one, so that
// a member goes through it in several blocks where the kernel does not copy.
void Build(const std::string& list, bool standard, const std::string& boundary) {
  static std::vector<std::uint8_t> block(4099);
  stackbind::BuildArchive(list, standard, boundary, block);
}

std::optional<platform::ErrorNumber> BuildError(const std::string& list, bool standard, const std::string& boundary) {
  return ThrownErrorNumber([&] { Build(list, standard, boundary); });
}

// What the run-time error report of a failing build names.
std::optional<std::string> BuildSubject(const std::string& list, bool standard, const std::string& boundary) {
  const auto error = ThrownRuntimeError([&] { Build(list, standard, boundary); });
  if (!error) return std::nullopt;
  return error->Subject();
}

// GoogleTest makes a new fixture object for each test, so each one starts with its own folder and
// no archive from another test.
class Builder : public ::testing::Test {
 protected:
  // Returns the full path, not the bare name, so the build does not depend on the current folder.
  // With the default name the archive is data.afs, which is what Archive reads by default.
  std::string List(const std::string& text, const std::string& name = "data.als") {
    WriteText(folder / name, text);
    return folder / name;
  }
  Bytes Archive(const std::string& name = "data.afs") { return ReadFile(folder / name); }
  TempFolder folder;
};

// Its progress is the archive's bytes, each written once: the host layer's count of bytes
// written, which carries the progress on from there, ends at the archive's length.
TEST_F(Builder, ItsProgressIsTheArchivesBytesEachWrittenOnce) {
  WriteFile(folder / "a.bin", Pattern(5000, 1));
  WriteFile(folder / "b.bin", Pattern(3000, 2));
  const std::string list = List("a.bin\r\nb.bin\r\n");
  for (const bool standard : {true, false}) {
    SCOPED_TRACE(standard ? "standard" : "compact");
    RecordingJobUi ui;
    std::vector<std::uint8_t> block(4099);
    const std::int64_t before = platform::BytesWritten();
    stackbind::BuildArchive(list, standard, "2048", block, ui);
    const auto length = static_cast<std::int64_t>(fs::file_size(folder.Path() / "data.afs"));
    EXPECT_EQ(ui.progress, std::vector<std::string>{"0/" + std::to_string(length) + " bytes"});
    EXPECT_EQ(platform::BytesWritten() - before, length);
  }
}

TEST_F(Builder, EmptyListInEachForm) {
  const std::string list = List("");
  Build(list, true, "");
  EXPECT_EQ(Archive(), MakeStandardAfs({}));
  EXPECT_EQ(Archive().size(), 524288u);
  Build(list, false, "2048");
  EXPECT_EQ(Archive().size(), 2048u);
  Build(list, false, "1");
  EXPECT_EQ(Archive(), (Bytes{'A', 'F', 'S', 0, 0, 0, 0, 0}));
}

TEST_F(Builder, MembersInListOrderWithEveryBoundary) {
  // Odd lengths, so even a boundary of 2 pads every member.
  const Bytes a = Pattern(5001, 1), b = Pattern(3001, 2), empty;
  WriteFile(folder / "a.bin", a);
  WriteFile(folder / "b.bin", b);
  WriteFile(folder / "empty.bin", empty);
  const std::string list = List("a.bin\r\nempty.bin\r\nb.bin\r\na.bin\r\n");
  const std::vector<Bytes> members{a, empty, b, a};  // a name listed twice is stored twice

  struct Case {
    bool standard;
    const char* boundary;
    Bytes expected;
  } cases[] = {
      {true, "ignored", MakeStandardAfs(members)},
      {false, "2048", MakeCompactAfs(members, 2048)},
      {false, "4096", MakeCompactAfs(members, 4096)},
      {false, "3000", MakeCompactAfs(members, 3000)},
      {false, "&H800", MakeCompactAfs(members, 2048)},
      {false, "2048.5", MakeCompactAfs(members, 2048)},
      {false, "2", MakeCompactAfs(members, 2)},
      {false, "2k", MakeCompactAfs(members, 2)},
      {false, "1", MakeCompactAfs(members, 1)},
      {false, "0", MakeCompactAfs(members, 1)},
      {false, "-5", MakeCompactAfs(members, 1)},
      {false, "", MakeCompactAfs(members, 1)},
      {false, "abc", MakeCompactAfs(members, 1)},
  };
  for (const auto& c : cases) {
    Build(list, c.standard, c.boundary);
    EXPECT_EQ(Archive(), c.expected) << c.boundary;
  }
  // The zero-length member shares its offset with the entry after it.
  const Bytes built = Archive();
  EXPECT_EQ(GetLE32(built, 16), GetLE32(built, 24));
  EXPECT_EQ(GetLE32(built, 20), 0u);
}

TEST_F(Builder, NamesAreRelativeToTheListFolderAndFullPathsWork) {
  TempFolder elsewhere;
  WriteFile(elsewhere / "far.bin", Pattern(10, 3));
  fs::create_directory(folder.Path() / "sub");
  WriteFile(folder.Path() / "sub" / "near.bin", Pattern(20, 4));
  const std::string list = List("sub\\near.bin\r\n\"" + (elsewhere / "far.bin") + "\"\r\n", "SOUND.ALS");
  fs::current_path("/");
  Build(list, false, "2048");
  EXPECT_EQ(Archive("SOUND.afs"), MakeCompactAfs({Pattern(20, 4), Pattern(10, 3)}, 2048));
  EXPECT_EQ(fs::current_path(), folder.Path());  // the list's folder stays current
}

TEST_F(Builder, AnOlderLongerArchiveLeavesNoTail) {
  WriteFile(folder / "a.bin", Pattern(100, 1));
  const std::string list = List("a.bin\r\n");
  WriteFile(folder / "data.afs", Pattern(900000, 9));
  Build(list, false, "2048");
  EXPECT_EQ(Archive(), MakeCompactAfs({Pattern(100, 1)}, 2048));

  // A hidden older archive escapes the deletion and is written over: still no tail.
  WriteFile(folder / ".h.afs", Pattern(900000, 9));
  Build(List("a.bin\r\n", ".h.als"), false, "2048");
  EXPECT_EQ(Archive(".h.afs"), MakeCompactAfs({Pattern(100, 1)}, 2048));
}

TEST_F(Builder, AnArchiveSpeltOtherwiseIsAFileOfItsOwn) {
  // SOUND.ALS gives SOUND.afs; where letter case matters SOUND.AFS is another file, and stays.
  if (HostIsWindows()) GTEST_SKIP() << "a Windows folder cannot hold two names that differ only in letter case";
  WriteFile(folder / "a.bin", Pattern(100, 1));
  WriteFile(folder / "SOUND.AFS", Pattern(3000, 9));
  Build(List("a.bin\r\n", "SOUND.ALS"), false, "2048");
  EXPECT_EQ(Archive("SOUND.afs"), MakeCompactAfs({Pattern(100, 1)}, 2048));
  EXPECT_EQ(Archive("SOUND.AFS"), Pattern(3000, 9));
}

TEST_F(Builder, FailuresWhileReadingTheListLeaveTheOlderArchive) {
  WriteFile(folder / "a.bin", Pattern(100, 1));
  // The content differs from anything the build would write, so a rebuilt or cut archive cannot
  // pass for the older one.
  const Bytes older = Pattern(3000, 7);
  struct Case {
    const char* list;
    platform::ErrorNumber error;
  } cases[] = {
      {"a.bin\r\nmissing.bin\r\n", platform::ErrorNumber::FileNotFound},
      {"a.bin\r\n\r\na.bin\r\n", platform::ErrorNumber::BadFileNameOrNumber},  // a blank line is an empty name
      {"a.bin\r\nnowhere\\a.bin\r\n", platform::ErrorNumber::PathNotFound},
  };
  for (const auto& c : cases) {
    // Written again for each case, so a case that damaged the archive does not make the next one
    // fail too.
    WriteFile(folder / "data.afs", older);
    EXPECT_EQ(BuildError(List(c.list), false, "2048"), c.error) << c.list;
    EXPECT_EQ(Archive(), older) << c.list;
  }
  WriteFile(folder / "data.afs", older);
  // 99999999999 does not fit in 32 bits, and the older archive shows that the boundary is rejected
  // before the old file is touched.
  EXPECT_EQ(BuildError(List("a.bin"), false, "99999999999"), platform::ErrorNumber::Overflow);
  EXPECT_EQ(Archive(), older);
  EXPECT_EQ(BuildSubject(List("a.bin"), false, "99999999999"), "99999999999");  // the report names the boundary

  // A member of 2 GiB, and the member that takes the archive past 2 GiB, are named in the
  // report (sparse files: no disk space taken).
  WriteFile(folder / "big.bin", {});
  fs::resize_file(folder.Path() / "big.bin", std::uintmax_t{1} << 31);
  WriteFile(folder / "half.bin", {});
  fs::resize_file(folder.Path() / "half.bin", std::uintmax_t{1} << 30);
  EXPECT_EQ(BuildSubject(List("a.bin\r\nbig.bin\r\n"), true, ""), "big.bin");
  // The first 1 GiB member still fits behind the 524288-byte table and ends at 1074266112. The
  // small one moves the end on by 2048, and the second 1 GiB member would take it to 2148009984,
  // past the limit of 2147483647.
  EXPECT_EQ(BuildSubject(List("half.bin\r\na.bin\r\nhalf.bin\r\n"), true, ""), "half.bin");
  EXPECT_EQ(BuildError(List("half.bin\r\na.bin\r\nhalf.bin\r\n"), true, ""), platform::ErrorNumber::Overflow);
  EXPECT_EQ(Archive(), older);

  WriteText(folder / "ab", "a.bin");
  EXPECT_EQ(BuildError(folder / "ab", true, ""), platform::ErrorNumber::InvalidArgument);
}

// The archive takes the place of an older one of its name, never of a file the build reads: a
// list whose name ends in "afs", or a list naming the archive as a member, is refused with
// everything left as it was.
TEST_F(Builder, AnArchiveThatWouldReplaceTheListOrAMemberIsRefused) {
  WriteFile(folder / "a.bin", Pattern(100, 1));
  const Bytes older = Pattern(3000, 7);
  struct Case {
    const char* listName;
    const char* list;
    const char* archive;
  } cases[] = {
      {"sound.afs", "a.bin\r\n", "sound.afs"},
      {"data.als", "a.bin\r\ndata.afs\r\n", "data.afs"},
      {"data.als", "a.bin\r\nsub\\..\\data.afs\r\n", "data.afs"},
  };
  for (const auto& c : cases) {
    // In the first case the list itself has the archive's name, so there is no separate older file
    // to write or to compare afterwards.
    const bool olderArchive = std::string(c.listName) != c.archive;
    if (olderArchive) WriteFile(folder / c.archive, older);
    const std::string list = List(c.list, c.listName);
    // The folder has to exist for the spelling sub\..\data.afs to lead back to the archive, which
    // must be recognised as a member despite the detour.
    fs::create_directories(folder.Path() / "sub");
    const Bytes listBytes = ReadFile(folder / c.listName);
    EXPECT_EQ(BuildError(list, false, "2048"), platform::ErrorNumber::PathFileAccessError) << c.list;
    // This second build meets the same files as the first only because a refused build changes
    // nothing.
    EXPECT_EQ(BuildSubject(list, false, "2048"), c.archive);
    EXPECT_EQ(ReadFile(folder / c.listName), listBytes) << c.list;
    if (olderArchive) {
      EXPECT_EQ(Archive(c.archive), older) << c.list;
    }
  }
}

TEST_F(Builder, SixtyFiveThousandFiveHundredThirtyFiveNamesAndNoMore) {
  WriteFile(folder / "x", Bytes{0x5A});
  std::string names;
  for (int i = 0; i < 65535; ++i) names += "x\r\n";
  Build(List(names), true, "");
  const Bytes built = Archive();
  EXPECT_EQ(GetLE32(built, 4), 65535u);
  EXPECT_EQ(GetLE32(built, 8), 524288u);      // first data right behind the full table
  EXPECT_EQ(built[524288], 0x5A);
  EXPECT_EQ(GetLE32(built, 8 + 8 * 65534), 524288u + 2048u * 65534u);
  EXPECT_EQ(built.size(), 524288u + 2048u * 65535u);

  const Bytes older = Pattern(100, 3);
  WriteFile(folder / "data.afs", older);
  EXPECT_EQ(BuildError(List(names + "x\r\n"), true, ""), platform::ErrorNumber::SubscriptOutOfRange);
  EXPECT_EQ(Archive(), older);
}

TEST_F(Builder, StandardArchiveRepackedEqualsTheCompact2048Build) {
  std::string names;
  for (int i = 0; i < 40; ++i) {
    const std::string name = "m" + std::to_string(i) + ".bin";
    WriteFile(folder / name, Pattern(static_cast<std::size_t>(i * 977 % 6000), static_cast<std::uint8_t>(i)));
    names += name + "\r\n";
  }
  const std::string list = List(names);
  Build(list, false, "2048");
  const Bytes compact = Archive();
  Build(list, true, "");
  const Bytes standard = Archive();

  std::FILE* sink = std::fopen(testing_support::NullDevice(), "w");
  const std::vector<std::string> args{folder / "data.afs"};
  EXPECT_EQ(tightpack::Run(args, sink), 0);
  std::fclose(sink);
  EXPECT_EQ(Archive(), compact);
  EXPECT_EQ(standard.size() - compact.size(), 522240u);
}

}  // namespace
