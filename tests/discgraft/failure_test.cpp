// The patcher under failing file systems, run as a user's script runs it: an image that cannot
// be opened as it must be stops the job before a byte of the destination changes, and the run
// ends with the run-time error report and exit code 1.
#include <gtest/gtest.h>

#include <filesystem>

#include "iso_fixtures.h"
#include "support/failing_files.h"
#include "support/host.h"
#include "support/temp_folder.h"

namespace {

using namespace discgraft_testing;
using namespace testing_support;

class DiscgraftFailures : public ::testing::Test {
 protected:
  void SetUp() override {
    if (HostIsWindows()) GTEST_SKIP() << kImageToolsAreLinuxPrograms;
    MakeTree(driveD.Path() / "source-tree", std::chrono::sys_days{std::chrono::year{2001} / 2 / 3});
    MakeTree(driveD.Path() / "dest-tree", std::chrono::sys_days{std::chrono::year{2011} / 12 / 13});
    MakeIso(driveD.Path() / "source-tree", driveD / "source.iso");
    MakeIso(driveD.Path() / "dest-tree", driveD / "dest.iso");
    WriteText(driveD / "files.txt", "MUSIC.ADX\r\n");
  }
  testing_support::ProgramResult PatchFileDates() {
    return RunProgram(DISCGRAFT_EXE, {"--set", "txtSource=D:\\source.iso", "--set", "txtDest=D:\\dest.iso", "--press", "cmdPatch"},
                      {"BENCHKIT_DRIVE_D=" + driveD.Str()});
  }

  TempFolder driveD;
};

TEST_F(DiscgraftFailures, AReadOnlyDestinationIsReportedAndLeftAsItWas) {
  const Bytes dest = ReadFile(driveD / "dest.iso");
  std::filesystem::permissions(driveD.Path() / "dest.iso", std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  const auto run = PatchFileDates();
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Discgraft: Run-time error '75': Path/File access error"), std::string::npos) << run.err;
  EXPECT_EQ(ReadFile(driveD / "dest.iso"), dest);
}

TEST_F(DiscgraftFailures, AWriteProtectedDestinationIsReportedAndLeftAsItWas) {
  const Bytes dest = ReadFile(driveD / "dest.iso");
  const Immutable locked(driveD.Path() / "dest.iso");
  if (!locked.Held()) GTEST_SKIP() << "no immutable files here";
  const auto run = PatchFileDates();
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Discgraft: Run-time error '70': Permission denied"), std::string::npos) << run.err;
  EXPECT_EQ(ReadFile(driveD / "dest.iso"), dest);
}

}  // namespace
