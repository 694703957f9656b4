// The repacker under failing file systems: whatever fails, the archive being rewritten is left
// as the failure rules say, and the run never reports success.
#include <gtest/gtest.h>

#include <filesystem>

#include "repack_run.h"
#include "support/afs_fixtures.h"
#include "support/failing_files.h"
#include "support/file_fixtures.h"
#include "support/host.h"
#include "support/injected_failures.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

using tightpack_testing::Repack;

const std::string kBanner = "tightpack v0.2\n\n";

// The report as a Linux terminal shows it: tightpack.exe on Windows ends its lines with CR LF.
ProgramResult Tightpack(const std::vector<std::string>& args) { return RunProgram(TIGHTPACK_EXE, args); }

TEST(TightpackFailures, AWriteBeyondAFileSizeLimitLeavesTheArchiveAndAPartialTemporaryFile) {
  if (!FileSizeLimits()) GTEST_SKIP() << kNoFileSizeLimits;
  TempFolder folder;
  const Bytes archive = MakeStandardAfs({Pattern(300000, 1), Pattern(300000, 2)});
  WriteFile(folder / "a.afs", archive);
  const auto run = RunWithFileSizeLimit(TIGHTPACK_EXE, {"a.afs"}, 600000);  // the archive itself is larger; the copy is cut
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("\nerror: Unable to write data for entry #00000002 to 'a.afs.tmp'\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("Totals"), std::string::npos);
  EXPECT_EQ(ReadFile(folder / "a.afs"), archive);
  EXPECT_TRUE(Exists(folder / "a.afs.tmp"));
}

TEST(TightpackFailures, ATemporaryFileThatCannotBeMadeLeavesTheArchive) {
  TempFolder folder;
  const Bytes archive = MakeStandardAfs({Pattern(10, 1)});
  WriteFile(folder / "a.afs", archive);
  fs::create_directory(folder.Path() / "a.afs.tmp");  // a folder stands where the temporary file goes
  const auto run = Tightpack({"a.afs"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "tightpack v0.2\n\nerror: Unable to write to 'a.afs.tmp'\n");
  EXPECT_EQ(ReadFile(folder / "a.afs"), archive);
}

TEST(TightpackFailures, AnArchiveThatCannotBeReplacedStaysWithTheNewOneUnderTheTemporaryName) {
  TempFolder folder;
  const Bytes archive = MakeStandardAfs({Pattern(10, 1)});
  WriteFile(folder / "a.afs", archive);
  ProgramResult run;
  {
    const Immutable locked(folder.Path() / "a.afs");
    if (!locked.Held()) GTEST_SKIP() << "no immutable files here";
    run = Tightpack({"a.afs"});
  }
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("error: Unable to remove 'a.afs'\n"), std::string::npos) << run.out;
  EXPECT_EQ(ReadFile(folder / "a.afs"), archive);
  EXPECT_EQ(ReadFile(folder / "a.afs.tmp"), MakeCompactAfs({Pattern(10, 1)}, 2048));
}

TEST(TightpackFailures, AnArchiveRemovedBetweenListingAndOpeningStopsTheRun) {
  if (HostIsWindows()) GTEST_SKIP() << "a link to nothing needs privileges on Windows";
  TempFolder folder;
  // A dangling link is listed like a file but cannot be opened.
  fs::create_symlink(folder.Path() / "gone.afs", folder.Path() / "a.afs");
  WriteFile(folder / "b.afs", MakeStandardAfs({Pattern(10, 1)}));
  const auto run = Tightpack({"*.afs"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "tightpack v0.2\n\nerror: Unable to open 'a.afs' for reading\n");
  EXPECT_EQ(ReadFile(folder / "b.afs"), MakeStandardAfs({Pattern(10, 1)}));
}

// The calls of a kind that an undisturbed rewrite of the archive (as "a.afs") makes.
int CallsOfARewrite(const Bytes& archive, HostCall call) {
  TempFolder folder;
  WriteFile(folder / "a.afs", archive);
  const InjectedFailures seam;
  EXPECT_EQ(Repack({"a.afs"}).code, 0);
  return HostCallsMade(call);
}

// A read of the directory table that fails is reported, whether it would fail again or not: a
// disk that fails once may hold other damage. The table is read first to check it, before the
// temporary file is made, so the failure leaves nothing behind.
TEST(TightpackFailures, AFailedReadOfTheEntryTableStopsTheRunBeforeAnythingIsWritten) {
  const struct {
    const char* name;
    int count;  // reads that fail, from the first read of the table on
  } cases[] = {{"once", 1}, {"every time", 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const Bytes archive = MakeStandardAfs({Pattern(10, 1), Pattern(20, 2)});
    WriteFile(folder / "a.afs", archive);
    const InjectedFailures seam;
    InjectHostFailure(HostCall::Read, 2, Failure::DeviceError, c.count);  // the first read is the archive's header
    const auto run = Repack({"a.afs"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, kBanner + "error: Unable to read entry header #00000001 from 'a.afs'\n");
    EXPECT_EQ(ReadFile(folder / "a.afs"), archive);
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"a.afs"});
  }
}

// A read of entries' data that fails stops the run at the entry whose data cannot be read, also
// when the entries are read together: never a success, whether the read would fail again or
// not. Entries back to back are read as one group, the last read of a run that succeeds; when
// that read fails, each entry of the group is read on its own to find the one that fails.
TEST(TightpackFailures, AFailedReadOfEntriesDataNamesTheEntryItFailsOn) {
  const Bytes archive = MakeStandardAfs(std::vector<Bytes>(4, Pattern(1000, 5)));
  const int reads = CallsOfARewrite(archive, HostCall::Read);
  const std::string line1 = "#00000001: o-off:00080000 len:000003e8 n-off:00000800 ... ";
  const std::string line2 = "#00000002: o-off:00080800 len:000003e8 n-off:00001000 ... ";
  const std::string line3 = "#00000003: o-off:00081000 len:000003e8 n-off:00001800 ... ";
  const struct {
    const char* name;
    std::vector<int> failing;  // reads that fail, counted from the group's read
    std::string out;           // after the banner
  } cases[] = {
      {"once", {0}, line1 + "\nerror: Unable to read data for entry #00000001 from 'a.afs'\n"},
      {"every time", {0, 1, 2, 3, 4, 5, 6, 7, 8}, line1 + "\nerror: Unable to read data for entry #00000001 from 'a.afs'\n"},
      {"the third entry's own read", {0, 3},
       line1 + "okay\n" + line2 + "okay\n" + line3 + "\nerror: Unable to read data for entry #00000003 from 'a.afs'\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    WriteFile(folder / "a.afs", archive);
    const InjectedFailures seam;
    for (const int failing : c.failing) InjectHostFailure(HostCall::Read, reads + failing, Failure::DeviceError);
    const auto run = Repack({"a.afs"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, kBanner + c.out);
    EXPECT_EQ(ReadFile(folder / "a.afs"), archive);
  }
}

// Each look at an open file's length (and, on POSIX, its kind) that fails, in turn: one that
// opens the archive is tightpack's "Unable to open" before anything is written; a later one
// names the temporary file. Never the bare run-time error, and the archive stays whole.
TEST(TightpackFailures, AFailedLookAtAnOpenFileIsReportedAsWhatWasBeingDone) {
  const Bytes archive = MakeStandardAfs({Pattern(10, 1)});
  const int looks = CallsOfARewrite(archive, HostCall::LookAtOpenFile);
  int atOpening = 0;
  for (int nth = 1; nth <= looks; ++nth) {
    SCOPED_TRACE("look " + std::to_string(nth) + " of " + std::to_string(looks));
    TempFolder folder;
    WriteFile(folder / "a.afs", archive);
    const InjectedFailures seam;
    InjectHostFailure(HostCall::LookAtOpenFile, nth, Failure::DeviceError);
    const auto run = Repack({"a.afs"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(ReadFile(folder / "a.afs"), archive);
    if (run.out == kBanner + "error: Unable to open 'a.afs' for reading\n") {
      ++atOpening;
      EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"a.afs"});
    } else {
      const std::size_t error = run.out.rfind("error: ");
      ASSERT_NE(error, std::string::npos) << run.out;
      EXPECT_TRUE(run.out.substr(error).starts_with("error: Unable to ") && run.out.ends_with(" 'a.afs.tmp'\n")) << run.out;
    }
  }
  // The archive is looked at when it is opened and for its length.
  EXPECT_GE(atOpening, HostIsWindows() ? 1 : 2);
}

}  // namespace
