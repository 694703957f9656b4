// What a user can rely on when an archive is replaced: the new archive is on the disk before
// the old one is deleted, it keeps the old one's permission bits, a read-only archive is never
// replaced, and whatever is refused is refused before anything is written.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "repack_run.h"
#include "command_line.h"
#include "support/afs_fixtures.h"
#include "support/failing_files.h"
#include "support/file_event_log.h"
#include "support/file_fixtures.h"
#include "support/host.h"
#include "support/injected_failures.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

const std::string kBanner = "tightpack v0.2\n\n";
const std::string kUsage = kBanner +
                           "usage: tightpack PATTERN\n\n"
                           "  PATTERN   AFS file pattern (ex. *.afs) to shrink\n"
                           "            space saved per file is around 0.5MB\n";

// The report as a Linux terminal shows it: tightpack.exe on Windows ends its lines with CR LF.
ProgramResult Tightpack(const std::vector<std::string>& args) { return RunProgram(TIGHTPACK_EXE, args); }

// An archive of one small entry behind a hole that makes the file `length` bytes long.
void WriteSparseArchive(const fs::path& path, std::uintmax_t length) {
  WriteFile(path, MakeCompactAfs({Pattern(10, 1)}, 2048));
  fs::resize_file(path, length);
}

TEST(TightpackSafety, TheNewArchiveIsOnTheDiskBeforeItTakesTheOldOnesPlaceInOneStep) {
  TempFolder folder;
  WriteFile(folder / "a.afs", MakeStandardAfs({Pattern(10, 1)}));
  std::vector<std::string> lines;
  {
    FileEventLog log(folder.Path());
    std::FILE* out = std::tmpfile();
    EXPECT_EQ(tightpack::Run(std::vector<std::string>{"a.afs"}, out), 0);
    std::fclose(out);
    lines = log.Lines();
  }
  // The new archive takes the old one's place in one step: the name never goes missing.
  EXPECT_EQ(lines, (std::vector<std::string>{"flushed a.afs.tmp", "folder flushed .", "moved a.afs.tmp -> a.afs", "folder flushed ."}));
}

TEST(TightpackSafety, TheSystemCallsComeInThatOrder) {
  // The host layer's own account of the order is the test above, on every host.
  if (HostIsWindows()) GTEST_SKIP() << "strace traces Linux programs only";
  TempFolder folder;
  WriteFile(folder / "a.afs", MakeStandardAfs({Pattern(10, 1)}));
  // A sanitized build's leak check cannot run under a tracer: the traced run goes without it.
  const auto traced = RunProgram("/usr/bin/strace",
                                 {"-f", "-qq", "-o", folder / "trace.txt", "-e",
                                  "trace=fsync,fdatasync,syncfs,sync,unlink,unlinkat,rename,renameat,renameat2", TIGHTPACK_EXE, "a.afs"},
                                 {"ASAN_OPTIONS=detect_leaks=0"});
  if (traced.exitCode != 0 || !Exists(folder / "trace.txt")) GTEST_SKIP() << "strace cannot trace here: " << traced.err;
  std::vector<std::string> calls;
  std::istringstream trace(ReadText(folder / "trace.txt"));
  const std::regex call(R"re(^(?:\d+ +)?(\w+)\((.*)\) += 0$)re");
  for (std::string line; std::getline(trace, line);) {
    std::smatch match;
    if (!std::regex_match(line, match, call)) continue;
    const std::string name = match[1];
    if (name == "fsync") {
      calls.push_back(name);
      continue;
    }
    // The paths the call names, each as a full path: a name relative to the folder the run
    // works in is the file there.
    std::string call = name + " ";
    const std::string arguments = match[2];
    const std::regex quoted(R"re("([^"]*)")re");
    for (auto it = std::sregex_iterator(arguments.begin(), arguments.end(), quoted); it != std::sregex_iterator(); ++it) {
      const std::string path = (*it)[1];
      call += (path.front() == '/' ? path : folder / path) + " ";
    }
    calls.push_back(call);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"fsync", "fsync", "rename " + (folder / "a.afs.tmp") + " " + (folder / "a.afs") + " ", "fsync"}));
  EXPECT_EQ(ReadFile(folder / "a.afs"), MakeCompactAfs({Pattern(10, 1)}, 2048));
}

// Each entry's line is on the screen (written out) before its data are, so a long copy shows
// the entry it is on; entries larger than the copy buffer (1 MiB) are copied each on its own.
TEST(TightpackSafety, TheLineOfTheEntryBeingCopiedShowsBeforeItsData) {
  if (HostIsWindows()) GTEST_SKIP() << "strace traces Linux programs only";
  TempFolder folder;
  const std::vector<Bytes> entries(3, Pattern(3 << 19, 6));  // 1.5 MiB each
  WriteFile(folder / "a.afs", MakeStandardAfs(entries));
  const auto traced = RunProgram("/usr/bin/strace", {"-f", "-qq", "-s", "256", "-o", folder / "trace.txt", "-e", "trace=write,pwrite64", TIGHTPACK_EXE, "a.afs"},
                                 {"ASAN_OPTIONS=detect_leaks=0"});
  if (traced.exitCode != 0 || !Exists(folder / "trace.txt")) GTEST_SKIP() << "strace cannot trace here: " << traced.err;
  // Where each entry's data start in the new layout, and the line it shows first.
  const std::pair<long, std::string> starts[] = {{0x800, "#00000001:"}, {0x180800, "#00000002:"}, {0x300800, "#00000003:"}};
  std::string shown;
  std::set<long> seen;
  std::istringstream trace(ReadText(folder / "trace.txt"));
  const std::regex screen(R"re(^(?:\d+ +)?write\(1, "([^"]*)")re"), data(R"re(^(?:\d+ +)?pwrite64\(\d+, .*, (\d+)\) += \d+$)re");
  for (std::string line; std::getline(trace, line);) {
    std::smatch match;
    if (std::regex_search(line, match, screen)) shown += match[1];
    if (!std::regex_match(line, match, data)) continue;
    const long offset = std::stol(match[1]);
    for (const auto& [start, entryLine] : starts) {
      if (offset != start) continue;
      seen.insert(start);
      EXPECT_NE(shown.find(entryLine), std::string::npos) << entryLine << " shows only after its data: " << shown;
    }
  }
  EXPECT_EQ(seen.size(), 3u) << ReadText(folder / "trace.txt");
  EXPECT_EQ(ReadFile(folder / "a.afs"), MakeCompactAfs(entries, 2048));
}

TEST(TightpackSafety, TheRewrittenArchiveKeepsItsPermissionBits) {
  if (HostIsWindows()) GTEST_SKIP() << "Windows files have no permission bits (the read-only attribute is AReadOnlyArchiveIsNotReplaced's)";
  for (const unsigned mode : {0600u, 0640u, 0755u, 0664u}) {
    TempFolder folder;
    WriteFile(folder / "a.afs", MakeStandardAfs({Pattern(10, 1)}));
    fs::permissions(folder.Path() / "a.afs", static_cast<fs::perms>(mode));
    const auto run = Tightpack({"a.afs"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(PermissionBits(folder.Path() / "a.afs"), mode) << std::oct << mode;
    EXPECT_EQ(ReadFile(folder / "a.afs"), MakeCompactAfs({Pattern(10, 1)}, 2048));
  }
}

TEST(TightpackSafety, AReadOnlyArchiveIsNotReplaced) {
  TempFolder folder;
  const Bytes archive = MakeStandardAfs({Pattern(10, 1)});
  WriteFile(folder / "a.afs", archive);
  fs::permissions(folder.Path() / "a.afs", static_cast<fs::perms>(0444));
  const auto run = Tightpack({"a.afs"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("okay\nerror: Unable to remove 'a.afs'\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("Totals"), std::string::npos);
  EXPECT_EQ(ReadFile(folder / "a.afs"), archive);
  EXPECT_EQ(PermissionBits(folder.Path() / "a.afs"), 0444u);
  // What is left is the complete new archive, which stays writable so that the next run,
  // once the archive may be written, replaces it.
  EXPECT_EQ(ReadFile(folder / "a.afs.tmp"), MakeCompactAfs({Pattern(10, 1)}, 2048));
  EXPECT_EQ(PermissionBits(folder.Path() / "a.afs.tmp"), HostIsWindows() ? 0666u : 0644u);
  fs::permissions(folder.Path() / "a.afs", static_cast<fs::perms>(0644));
  EXPECT_EQ(Tightpack({"a.afs"}).exitCode, 0);
  EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"a.afs"});
}

TEST(TightpackSafety, SourcesOf2GiBOrMoreAndRunTotalsPast32BitsAreRefusedBeforeAnythingIsWritten) {
  // At the limit: the largest source whose saving a 32-bit count holds is rewritten.
  const struct {
    std::uintmax_t length;
    bool rewritten;
  } sources[] = {{(std::uintmax_t{1} << 31) - 1, true}, {std::uintmax_t{1} << 31, false}, {std::uintmax_t{3} << 30, false}};
  for (const auto& source : sources) {
    SCOPED_TRACE(source.length);
    TempFolder folder;
    WriteSparseArchive(folder.Path() / "big.afs", source.length);
    const auto run = Tightpack({"big.afs"});
    if (source.rewritten) {
      EXPECT_EQ(run.exitCode, 0);
      EXPECT_NE(run.out.find("saved " + std::to_string(source.length - 4096) + " bytes.\n"), std::string::npos) << run.out;
      EXPECT_EQ(ReadFile(folder / "big.afs"), MakeCompactAfs({Pattern(10, 1)}, 2048));
    } else {
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_EQ(run.out, kBanner + "error: 'big.afs' is 2 GiB or larger\n");
      EXPECT_EQ(fs::file_size(folder.Path() / "big.afs"), source.length);
    }
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"big.afs"});
  }
  {
    // Each saves about 1.5 GiB: the second would take the run's total past 32 bits.
    TempFolder folder;
    WriteSparseArchive(folder.Path() / "a.afs", std::uintmax_t{3} << 29);
    WriteSparseArchive(folder.Path() / "b.afs", std::uintmax_t{3} << 29);
    const auto run = Tightpack({"*.afs"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("Done, processed 0x00000001 entries, saved 1610608640 bytes.\n\nerror: Run-time error '6': Overflow\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(fs::file_size(folder.Path() / "a.afs"), 4096u);
    EXPECT_EQ(fs::file_size(folder.Path() / "b.afs"), std::uintmax_t{3} << 29);
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"a.afs", "b.afs"}));
  }
}

TEST(TightpackSafety, ATemporaryNameThatIsAnArchiveOfTheRunIsNeverWrittenOver) {
  TempFolder folder;
  const Bytes a = MakeStandardAfs({Pattern(10, 1)}), tmp = MakeStandardAfs({Pattern(10, 2)});
  WriteFile(folder / "a.afs", a);
  WriteFile(folder / "a.afs.tmp", tmp);
  const auto run = Tightpack({"a.afs*"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, kBanner + "error: Unable to write to 'a.afs.tmp'\n");
  EXPECT_EQ(ReadFile(folder / "a.afs"), a);
  EXPECT_EQ(ReadFile(folder / "a.afs.tmp"), tmp);
}

TEST(TightpackSafety, AnEntryHeaderThatCannotBeWrittenIsTheOneNamed) {
  TempFolder folder;
  const Bytes archive = MakeStandardAfs(std::vector<Bytes>(20, Bytes{7}));
  WriteFile(folder / "a.afs", archive);
  // The table goes in one write after the archive header's; when that fails, header by header
  // to find the one that does not fit: here the disk is full again at #12. (The failure a full
  // disk makes at the data's copy is AWriteBeyondAFileSizeLimit..., with a real size limit.)
  const InjectedFailures seam;
  InjectHostFailure(HostCall::Write, 2, Failure::DiskFull);
  InjectHostFailure(HostCall::Write, 2 + 12, Failure::DiskFull);
  const auto run = tightpack_testing::Repack({"a.afs"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.out, kBanner + "error: Unable to write entry header #0000000c to 'a.afs.tmp'\n");
  EXPECT_EQ(ReadFile(folder / "a.afs"), archive);
}

TEST(TightpackSafety, HelpPrintsTheUsageAndSucceeds) {
  for (const char* option : {"--help", "-h"}) {
    const auto run = Tightpack({option});
    EXPECT_EQ(run.exitCode, 0) << option;
    EXPECT_EQ(run.out, kUsage) << option;
  }
}

}  // namespace
