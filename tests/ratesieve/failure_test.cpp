// The grouper under failing file systems, run as a user's script runs it: when the run stops,
// every file is either still in place or moved whole into its sub-folder, none lost and none
// replaced, and the run ends with the run-time error report and exit code 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/adx_fixtures.h"
#include "support/failing_files.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

std::vector<std::string> Sort(const TempFolder& folder) {
  return {"--set", "txtDir=" + folder.Str(), "--set", "chkChannels=1", "--press", "cmdSort"};
}

TEST(RatesieveFailures, ATakenNameStopsTheRunWithEveryFileInPlaceOrMoved) {
  TempFolder folder;
  WriteFile(folder / "a.adx", AdxHeader(2, 44100));
  WriteFile(folder / "b.adx", AdxHeader(1, 22050));
  WriteFile(folder / "c.adx", AdxHeader(2, 44100));
  WriteFile(folder / "d.adx", AdxHeader(1, 22050));
  fs::create_directory(folder.Path() / "44100_2");
  WriteText(folder.Path() / "44100_2" / "c.adx", "taken");
  const auto run = RunProgram(RATESIEVE_EXE, Sort(folder));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Ratesieve: Run-time error '58': File already exists"), std::string::npos) << run.err;
  EXPECT_EQ(TreeOf(folder.Path()),
            (std::vector<std::string>{"22050_1/", "22050_1/b.adx", "44100_2/", "44100_2/a.adx", "44100_2/c.adx", "c.adx", "d.adx"}));
  EXPECT_EQ(ReadFile(folder.Path() / "44100_2" / "a.adx"), AdxHeader(2, 44100));
  EXPECT_EQ(ReadFile(folder.Path() / "22050_1" / "b.adx"), AdxHeader(1, 22050));
  EXPECT_EQ(ReadFile(folder / "c.adx"), AdxHeader(2, 44100));
  EXPECT_EQ(ReadText(folder.Path() / "44100_2" / "c.adx"), "taken");
}

TEST(RatesieveFailures, ASubFolderThatTakesNoFilesStopsTheRunWithEveryFileInPlaceOrMoved) {
  TempFolder folder;
  WriteFile(folder / "a.adx", AdxHeader(2, 44100));
  WriteFile(folder / "b.adx", AdxHeader(1, 22050));
  WriteFile(folder / "c.adx", AdxHeader(2, 44100));
  fs::create_directory(folder.Path() / "22050_1");
  const Immutable locked(folder.Path() / "22050_1");
  if (!locked.Held()) GTEST_SKIP() << "no immutable folders here";
  const auto run = RunProgram(RATESIEVE_EXE, Sort(folder));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Ratesieve: Run-time error '70': Permission denied"), std::string::npos) << run.err;
  EXPECT_EQ(TreeOf(folder.Path()), (std::vector<std::string>{"22050_1/", "44100_2/", "44100_2/a.adx", "b.adx", "c.adx"}));
  EXPECT_EQ(ReadFile(folder / "b.adx"), AdxHeader(1, 22050));
}

}  // namespace
