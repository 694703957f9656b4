#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "repack_run.h"
#include "command_line.h"
#include "support/afs_fixtures.h"
#include "support/file_fixtures.h"
#include "support/host.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using tightpack_testing::Repack;

const std::string kBanner = "tightpack v0.2\n\n";

// Builds the report line of an entry that was copied whole. k counts from 1 and the numbers print
// as eight hex digits, so a line takes 63 characters and fits the buffer.
std::string EntryLine(unsigned k, unsigned oldOffset, unsigned length, unsigned newOffset) {
  char line[96];
  std::snprintf(line, sizeof line, "#%08x: o-off:%08x len:%08x n-off:%08x ... okay\n", k, oldOffset, length, newOffset);
  return line;
}

TEST(Tightpack, UsageWithNoArgument) {
  const auto result = Repack({});
  EXPECT_EQ(result.code, 1);
  EXPECT_EQ(result.out, kBanner +
                            "usage: tightpack PATTERN\n\n"
                            "  PATTERN   AFS file pattern (ex. *.afs) to shrink\n"
                            "            space saved per file is around 0.5MB\n");
}

// Each argument is a pattern of one run, as a shell hands over what "*.afs" matched or Explorer
// the files dropped on the program: visited in the order given, with one totals line.
TEST(Tightpack, EachArgumentIsAPatternOfOneRun) {
  // Standard archives of one entry each: the entry's length by name.
  const std::map<std::string, unsigned> archives{{"a.afs", 10}, {"b.afs", 20}, {"c.afs", 30}, {"a.afs.tmp", 40}};
  const auto entry = [](unsigned length) { return Pattern(length, static_cast<std::uint8_t>(length)); };
  const auto rewriting = [&](const char* name) {
    return EntryLine(1, 0x80000, archives.at(name), 0x800) + "\nDone, processed 0x00000001 entries, saved 522240 bytes.\n\n";
  };
  const std::string a = rewriting("a.afs"), b = rewriting("b.afs"), c = rewriting("c.afs");
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string out;  // after the banner
    std::set<std::string> rewritten;
  } cases[] = {
      {"in the order given", {"c.afs", "a.afs"}, c + a + "\nTotals: 2 files, saved 1044480 bytes.\n", {"a.afs", "c.afs"}},
      // As the pattern alone would: the error, exit code 1, no totals; the archives before it
      // stay rewritten and those after it are not looked at.
      {"a pattern matching nothing among them", {"a.afs", "x*.afs", "c.afs"}, a + "error: Unable to find files matching 'x*.afs'\n", {"a.afs"}},
      // "B.AFS" is how bash hands over a pattern that matches nothing as it compares names.
      {"an archive two patterns match, rewritten once", {"?.afs", "B.AFS"}, a + b + c + "\nTotals: 3 files, saved 1566720 bytes.\n",
       {"a.afs", "b.afs", "c.afs"}},
      // The temporary name of an archive is an archive another argument names, in any spelling
      // of its folder: never written over.
      {"a temporary name another argument names", {"a.afs", "b.afs", "a.afs.tmp"}, "error: Unable to write to 'a.afs.tmp'\n", {}},
      {"the same in another spelling of its folder", {"a.afs", "./a.afs.tmp"}, "error: Unable to write to 'a.afs.tmp'\n", {}},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    TempFolder folder;
    // a.afs.tmp, where no argument names it, is a.afs's temporary file like any other.
    const bool named = std::any_of(testCase.args.begin(), testCase.args.end(), [](const std::string& arg) { return arg.ends_with("a.afs.tmp"); });
    auto present = archives;
    if (!named) present.erase("a.afs.tmp");
    for (const auto& [name, length] : present) WriteFile(folder / name, MakeStandardAfs({entry(length)}));
    const auto result = Repack(testCase.args);
    EXPECT_EQ(result.out, kBanner + testCase.out);
    EXPECT_EQ(result.code, testCase.out.find("error: ") == std::string::npos ? 0 : 1);
    for (const auto& [name, length] : present) {
      const Bytes expected = testCase.rewritten.contains(name) ? MakeCompactAfs({entry(length)}, 2048) : MakeStandardAfs({entry(length)});
      EXPECT_EQ(ReadFile(folder / name), expected) << name;
    }
    EXPECT_EQ(NamesIn(folder.Path()).size(), present.size());
  }
}

TEST(Tightpack, NoMatchTouchesNothing) {
  TempFolder folder;
  const auto result = Repack({"*.afs"});
  EXPECT_EQ(result.code, 1);
  EXPECT_EQ(result.out, kBanner + "error: Unable to find files matching '*.afs'\n");
  EXPECT_TRUE(NamesIn(folder.Path()).empty());
}

TEST(Tightpack, StandardArchiveShrinksToTheCompactFormExactly) {
  TempFolder folder;
  const std::vector<Bytes> entries{Pattern(5000, 1), Pattern(2048, 2), Pattern(1, 3)};
  WriteFile(folder / "sound.afs", MakeStandardAfs(entries));

  const auto result = Repack({"*.afs"});
  EXPECT_EQ(result.code, 0);
  // The standard form starts its data at 0x80000 and the compact one at 0x800. Padding to 2048 is
  // the same in both: 5000 bytes take 0x1800, which puts the second entry at 0x81800 and 0x2000.
  // The whole saving is therefore 0x80000 - 0x800 = 522240.
  EXPECT_EQ(result.out, kBanner + EntryLine(1, 0x80000, 5000, 0x800) + EntryLine(2, 0x81800, 2048, 0x2000) +
                            EntryLine(3, 0x82000, 1, 0x2800) +
                            "\nDone, processed 0x00000003 entries, saved 522240 bytes.\n\n"
                            "\nTotals: 1 files, saved 522240 bytes.\n");
  EXPECT_EQ(ReadFile(folder / "sound.afs"), MakeCompactAfs(entries, 2048));
  // The temporary file must be gone after a successful run.
  EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"sound.afs"});
}

TEST(Tightpack, LayoutsRewrittenToCompact2048) {
  // Archive in, its expected saving: compact-2048 stays byte for byte, tighter packing grows.
  struct Case {
    const char* name;
    std::vector<Bytes> entries;
    Bytes archive;
    long saved;
  };
  const std::vector<Bytes> three{Pattern(100, 4), Pattern(3000, 5), Pattern(7, 6)};
  std::vector<Bytes> many255(255, Bytes{9}), many256(256, Bytes{9});
  const std::vector<Bytes> withEmpty{Pattern(10, 7), Bytes{}, Pattern(10, 8)};
  // Past one table chunk (8192 headers are read and written at a time): entries of 1 to 7
  // bytes, so every header differs from its neighbours.
  std::vector<Bytes> many8192, many8193;
  for (int k = 0; k < 8193; ++k) many8193.push_back(Bytes(static_cast<std::size_t>(1 + k % 7), static_cast<std::uint8_t>(k % 251)));
  many8192.assign(many8193.begin(), many8193.end() - 1);
  // Entries back to back in both layouts are copied as groups through one buffer (1 MiB): what
  // lies between them in the source is not carried over, groups end where the buffer does, and
  // an entry larger than the buffer goes through it in pieces.
  const auto junkInPadding = [](const std::vector<Bytes>& entries) {
    Bytes archive = MakeStandardAfs(entries);
    for (std::size_t k = 0; k < entries.size(); ++k) {
      const std::uint32_t end = GetLE32(archive, 8 + 8 * k) + GetLE32(archive, 12 + 8 * k);
      for (std::uint32_t at = end; at % 2048 != 0; ++at) archive[at] = 0xAA;
    }
    return archive;
  };
  std::vector<Bytes> odd, large;
  for (int k = 0; k < 40; ++k) odd.push_back(Pattern(static_cast<std::size_t>(1 + 777 * k), static_cast<std::uint8_t>(k)));
  for (const std::size_t length : {300000, 300000, 1600000, 300000, 300000, 300000, 300000}) large.push_back(Pattern(length, static_cast<std::uint8_t>(large.size() + 1)));
  std::vector<Case> cases{
      {"junk in the padding", odd, junkInPadding(odd), 522240},
      {"groups of the buffer's size and an entry larger than it", large, junkInPadding(large), 522240},
      {"compact2048", three, MakeCompactAfs(three, 2048), 0},
      {"boundary1", three, MakeCompactAfs(three, 1), -7101},  // grows: 3139 bytes become 10240
      {"empty", {}, MakeStandardAfs({}), 524288 - 2048},
      {"entries255", many255, MakeStandardAfs(many255), 522240},
      {"entries256", many256, MakeStandardAfs(many256), 520192},
      {"zeroLength", withEmpty, MakeCompactAfs(withEmpty, 4096), 6144},
      {"entries8192", many8192, MakeCompactAfs(many8192, 1), 98307 - 16844800},  // 65544 table bytes and 32763 data bytes
      {"entries8193", many8193, MakeCompactAfs(many8193, 1), 98318 - 16846848},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    WriteFile(folder / "x.afs", c.archive);
    const auto result = Repack({"x.afs"});
    EXPECT_EQ(result.code, 0) << c.name << result.out;
    const Bytes expected = MakeCompactAfs(c.entries, 2048);
    EXPECT_EQ(ReadFile(folder / "x.afs"), expected) << c.name;
    EXPECT_EQ(static_cast<long>(c.archive.size()) - static_cast<long>(expected.size()), c.saved) << c.name;
    EXPECT_NE(result.out.find("saved " + std::to_string(c.saved) + " bytes.\n\n"), std::string::npos) << c.name << result.out;
  }
}

TEST(Tightpack, EmptyArchiveAndZeroLengthEntryLines) {
  TempFolder folder;
  WriteFile(folder / "empty.afs", MakeStandardAfs({}));
  // A zero-length entry takes no block, so the entry after it gets the same offset, 0x800.
  WriteFile(folder / "gap.afs", MakeCompactAfs({Bytes{}, Pattern(3, 1)}, 2048));
  const auto result = Repack({"*.afs"});
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.out, kBanner + "\nDone, processed 0x00000000 entries, saved 522240 bytes.\n\n" + EntryLine(1, 0x800, 0, 0x800) +
                            EntryLine(2, 0x800, 3, 0x800) + "\nDone, processed 0x00000002 entries, saved 0 bytes.\n\n" +
                            "\nTotals: 2 files, saved 522240 bytes.\n");
  // With no entries the compact form is still one whole block: the signature, a zero count and
  // padding.
  Bytes empty(2048, 0);
  empty[0] = 'A', empty[1] = 'F', empty[2] = 'S';
  EXPECT_EQ(ReadFile(folder / "empty.afs"), empty);
}

TEST(Tightpack, OutOfOrderEntriesWithGapsAreLaidOutInTableOrder) {
  TempFolder folder;
  const Bytes first = Pattern(300, 1), second = Pattern(5000, 2);
  Bytes archive(20000, 0xAA);  // junk between and around the entries is not carried over
  archive[0] = 'A', archive[1] = 'F', archive[2] = 'S', archive[3] = 0;
  // The count lies at byte 4, and each entry's offset and length follow as a pair from byte 8.
  PutLE32(archive, 4, 2);
  PutLE32(archive, 8, 15000), PutLE32(archive, 12, 300);
  PutLE32(archive, 16, 3000), PutLE32(archive, 20, 5000);
  std::copy(first.begin(), first.end(), archive.begin() + 15000);
  std::copy(second.begin(), second.end(), archive.begin() + 3000);
  WriteFile(folder / "odd.afs", archive);

  const auto result = Repack({"odd.afs"});
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(ReadFile(folder / "odd.afs"), MakeCompactAfs({first, second}, 2048));
  // The first table entry takes 2048 to 4096 after padding, so the second lands at 4096 although
  // its data came earlier in the source.
  EXPECT_NE(result.out.find(EntryLine(2, 3000, 5000, 4096)), std::string::npos);
}

TEST(Tightpack, FoldersSkippedAndANonArchiveStopsTheRunInNameOrder) {
  TempFolder folder;
  const Bytes a = MakeStandardAfs({Pattern(10, 1)}), c = MakeStandardAfs({Pattern(10, 2)});
  WriteFile(folder / "a.afs", a);
  fs::create_directory(folder.Path() / "b0.afs");
  WriteText(folder / "b1.afs", "not an archive");
  WriteFile(folder / "c.afs", c);

  const auto result = Repack({folder.Str() + "/*.afs"});
  EXPECT_EQ(result.code, 1);
  const std::string prefix = folder.Str() + "/";
  // Cutting at "\nDone" drops the banner and the entry line. The text ends with the error, so a
  // stopped run prints no totals.
  EXPECT_EQ(result.out.substr(result.out.find("\nDone")), "\nDone, processed 0x00000001 entries, saved 522240 bytes.\n\n"
                                                           "error: '" + prefix + "b1.afs' doesn't look like an AFS file\n");
  // Archives finished before the stop stay rewritten, while c.afs, later in name order, is
  // untouched.
  EXPECT_EQ(ReadFile(folder / "a.afs"), MakeCompactAfs({Pattern(10, 1)}, 2048));
  EXPECT_EQ(ReadFile(folder / "c.afs"), c);
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"a.afs", "b0.afs", "b1.afs", "c.afs"}));
}

TEST(Tightpack, FailuresLeaveTheArchiveAsTheirRulesSay) {
  struct Case {
    const char* name;
    Bytes archive;
    std::string message;  // after the banner and any entry lines
    bool tempLeft;
  };
  Bytes shortHeader = BytesOf("AFS");
  Bytes shortTable = MakeCompactAfs({Pattern(10, 1)}, 2048);
  PutLE32(shortTable, 4, 300);
  shortTable.resize(100);  // holds the first 11 entry headers whole
  Bytes pastEnd = MakeCompactAfs({Pattern(10, 1)}, 2048);
  PutLE32(pastEnd, 8, 999999);
  Bytes negative = MakeCompactAfs({Pattern(10, 1), Pattern(10, 2)}, 2048);
  PutLE32(negative, 20, 0xFFFFFFF0u);
  Bytes huge = MakeCompactAfs({Pattern(10, 1), Pattern(10, 2)}, 2048);
  PutLE32(huge, 12, 0x7FFFF000u);
  PutLE32(huge, 20, 0x1000u);
  // The new layout's last entry may end on the last boundary below 2 GiB (0x7ffff800), and no
  // byte later: one ending in the last 2047 bytes below 2 GiB would round past it.
  Bytes lastBoundary = MakeCompactAfs({Pattern(10, 1)}, 2048);
  PutLE32(lastBoundary, 8, 999999);  // its data past the source's end: the copy, not the layout, fails
  PutLE32(lastBoundary, 12, 0x7FFFF000u);
  Bytes lastByte = MakeCompactAfs({Pattern(10, 1)}, 2048);
  PutLE32(lastByte, 12, 0x7FFFF7FFu);  // ends at 0x7fffffff
  // The third of five entries back to back (one group) is cut short by the end of the source.
  Bytes cutInGroup = MakeStandardAfs(std::vector<Bytes>(5, Pattern(1000, 3)));
  cutInGroup.resize(0x81000 + 500);
  Bytes negativeCount = MakeCompactAfs({}, 2048);
  PutLE32(negativeCount, 4, 0xFFFFFFFFu);

  const std::vector<Case> cases{
      {"short header", shortHeader, "error: Unable to read header from 'x.afs'\n", false},
      {"short table", shortTable, "error: Unable to read entry header #0000000c from 'x.afs'\n", true},
      {"data past end", pastEnd, "#00000001: o-off:000f423f len:0000000a n-off:00000800 ... \nerror: Unable to read data for entry #00000001 from 'x.afs'\n", true},
      // A refusal comes before the temporary file is made, so it leaves nothing behind.
      {"negative length", negative, "error: Entry #00000002 in 'x.afs' has a negative offset or length\n", false},
      {"past 2 GiB", huge, "error: Entry #00000002 in 'x.afs' would end past 2 GiB in the new layout\n", false},
      {"ending on the last boundary below 2 GiB", lastBoundary,
       "#00000001: o-off:000f423f len:7ffff000 n-off:00000800 ... \nerror: Unable to read data for entry #00000001 from 'x.afs'\n", true},
      {"ending at the last byte below 2 GiB", lastByte, "error: Entry #00000001 in 'x.afs' would end past 2 GiB in the new layout\n", false},
      {"negative count", negativeCount, "error: 'x.afs' has a negative entry count\n", false},
      {"a group's third entry past the end", cutInGroup,
       "#00000001: o-off:00080000 len:000003e8 n-off:00000800 ... okay\n#00000002: o-off:00080800 len:000003e8 n-off:00001000 ... okay\n"
       "#00000003: o-off:00081000 len:000003e8 n-off:00001800 ... \nerror: Unable to read data for entry #00000003 from 'x.afs'\n",
       true},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    WriteFile(folder / "x.afs", c.archive);
    const auto result = Repack({"x.afs"});
    EXPECT_EQ(result.code, 1) << c.name;
    EXPECT_EQ(result.out, kBanner + c.message) << c.name;
    EXPECT_EQ(ReadFile(folder / "x.afs"), c.archive) << c.name;
    EXPECT_EQ(Exists(folder / "x.afs.tmp"), c.tempLeft) << c.name;
  }
}

TEST(Tightpack, DrivePrefixUsesThatDrivesCurrentFolder) {
  TempFolder folder;
  fs::create_directories(folder.Path() / "d" / "disc");
  WriteFile(folder.Path() / "d" / "disc" / "a.afs", MakeStandardAfs({Pattern(10, 1)}));
  const MappedDrive driveQ('Q', folder.Path() / "d");
  // "Q:*.afs" has no slash after the colon, so it is looked up in the folder that is current on
  // Q:, here "disc", and not in the drive's root.
  platform::MakeFolderCurrent("Q:\\disc");
  const auto result = Repack({"Q:*.afs"});
  EXPECT_EQ(result.code, 0) << result.out;
  EXPECT_EQ(ReadFile(folder.Path() / "d" / "disc" / "a.afs"), MakeCompactAfs({Pattern(10, 1)}, 2048));
}

TEST(Tightpack, ProgramExitCodes) {
  TempFolder folder;
  WriteFile(folder / "a.afs", MakeStandardAfs({Pattern(10, 1)}));
  WriteFile(folder / "b.afs", MakeStandardAfs({Pattern(20, 2)}));
  // The pattern reaches the program as typed: no start-up code expands it into two names.
  const auto done = RunProgram(TIGHTPACK_EXE, {"*.afs"});
  EXPECT_EQ(done.exitCode, 0) << done.out;
  // Twice 522240, one saving for each archive. Two expanded names would have ended in the usage
  // text and exit code 1.
  EXPECT_NE(done.out.find("Totals: 2 files, saved 1044480 bytes."), std::string::npos) << done.out;
  EXPECT_EQ(RunProgram(TIGHTPACK_EXE, {"*.nothing"}).exitCode, 1);
  EXPECT_EQ(RunProgram(TIGHTPACK_EXE, {}).exitCode, 1);
}

// One argument per archive, as a shell hands over an unquoted "*.afs" (here) or Explorer two
// archives dropped on the program (Windows, with their full paths): one run.
TEST(Tightpack, ArchivesTheShellOrExplorerNamesAreOneRun) {
  TempFolder folder;
  WriteFile(folder / "a.afs", MakeStandardAfs({Pattern(10, 1)}));
  WriteFile(folder / "b.afs", MakeStandardAfs({Pattern(20, 2)}));
  const auto run = HostIsWindows() ? RunProgram(TIGHTPACK_EXE, {Utf8Of(folder.Path() / "a.afs"), Utf8Of(folder.Path() / "b.afs")})
                                   : RunProgram("/bin/sh", {"-c", "\"$0\" *.afs", TIGHTPACK_EXE});
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("\nTotals: 2 files, saved 1044480 bytes.\n"), std::string::npos) << run.out;
  EXPECT_EQ(ReadFile(folder / "a.afs"), MakeCompactAfs({Pattern(10, 1)}, 2048));
  EXPECT_EQ(ReadFile(folder / "b.afs"), MakeCompactAfs({Pattern(20, 2)}, 2048));
}

// The folder part put in front of each name the listing found is the listing's own cut, so the
// two name the same file: a colon that is no drive's stays in the name.
TEST(Tightpack, FolderPrefixIsTheFolderTheListingRead) {
  // Each pair is a pattern and its expected prefix. The cut falls after the last slash of either
  // kind, or after a single drive letter's colon; "ab:" is no drive, so nothing is cut there.
  const std::pair<const char*, const char*> cases[] = {
      {"*.afs", ""},           {"D:*.afs", "D:"}, {"d:\\disc\\*.afs", "d:\\disc\\"}, {"/home/me/a*.afs", "/home/me/"},
      {"C:\\a/b*.afs", "C:\\a/"}, {"ab:*.afs", ""},  {"D:x:*.afs", "D:"},
  };
  for (const auto& [pattern, prefix] : cases) EXPECT_EQ(tightpack::FolderPrefix(pattern), prefix) << pattern;
}

}  // namespace
