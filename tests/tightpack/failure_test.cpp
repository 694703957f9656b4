// The repacker under failing file systems: whatever fails, the archive being rewritten is left
// as the failure rules say, and the run never reports success.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/afs_fixtures.h"
#include "support/failing_files.h"
#include "support/file_fixtures.h"
#include "support/host.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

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

}  // namespace
