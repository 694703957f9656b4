// The renumberer under failing file systems, run as a user's script runs it: whatever fails,
// the new list is never lost (it waits in the temporary file when it cannot take the list's
// place), lists not reached stay as they were, and the run ends with the run-time error report
// and exit code 1.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/failing_files.h"
#include "support/file_fixtures.h"
#include "support/host.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

constexpr const char* kList = "\\DATA\\A.BIN 900\r\n\\DATA\\B. 17\r\n";
constexpr const char* kRenumbered = "\\DATA\\A.BIN 1\r\n\\DATA\\B 2\r\n";

TEST(SeqmendFailures, AListWithADifferentlyCasedTwinTakesItsOwnPlaceAndLeavesTheTwin) {
  if (HostIsWindows()) GTEST_SKIP() << "a Windows folder cannot hold two names that differ only in letter case";
  TempFolder folder;
  // Only a case-sensitive host allows the twin. The rewritten list takes exactly the name of
  // the list it was read from; the twin is neither read nor replaced.
  WriteText(folder / "ORDLIST.TXT", kList);
  WriteText(folder / "ordlist.txt", "another list");
  const auto run = RunProgram(SEQMEND_EXE, {"--set", "txtOrdlist=" + (folder / "ORDLIST.TXT"), "--press", "cmdIndex"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"ORDLIST.TXT", "ordlist.txt"}));
  EXPECT_EQ(ReadText(folder / "ORDLIST.TXT"), kRenumbered);
  EXPECT_EQ(ReadText(folder / "ordlist.txt"), "another list");
}

TEST(SeqmendFailures, AListTooLongForTheWeightCounterIsNamedInTheReport) {
  TempFolder folder;
  fs::create_directory(folder.Path() / "lists");
  std::string lines;
  for (int i = 0; i < 32767; ++i) lines += "X. 9\r\n";
  WriteText(folder / "lists/long.txt", lines);
  const MappedDrive drive('E', folder.Path());
  // In a Batch the list is a bare name in the folder made current.
  const auto index = RunProgram(SEQMEND_EXE, {"--set", "txtOrdlist=E:\\lists\\long.txt", "--press", "cmdIndex"});
  const auto batch = RunProgram(SEQMEND_EXE, {"--set", "txtOrdlist=E:\\lists", "--press", "cmdBatch"});
  EXPECT_EQ(index.exitCode, 1);
  EXPECT_EQ(batch.exitCode, 1);
  EXPECT_NE(index.err.find("Seqmend: Run-time error '6': Overflow\nE:\\lists\\long.txt\n"), std::string::npos) << index.err;
  EXPECT_NE(batch.err.find("Seqmend: Run-time error '6': Overflow\nlong.txt\n"), std::string::npos) << batch.err;
  EXPECT_EQ(ReadText(folder / "lists/long.txt"), lines);
}

TEST(SeqmendFailures, AReadOnlyListIsNotReplacedAndTheNewOneWaitsInTheTemporaryFile) {
  TempFolder folder;
  WriteText(folder / "ordlist.txt", kList);
  std::filesystem::permissions(folder.Path() / "ordlist.txt", std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  const auto run = RunProgram(SEQMEND_EXE, {"--set", "txtOrdlist=" + (folder / "ordlist.txt"), "--press", "cmdIndex"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Seqmend: Run-time error '75': Path/File access error"), std::string::npos) << run.err;
  EXPECT_EQ(ReadText(folder / "ordlist.txt"), kList);
  EXPECT_EQ(ReadText(folder / "ordlist.txt.tmp"), kRenumbered);
}

TEST(SeqmendFailures, ABatchStoppedByAListThatCannotBeReplacedKeepsEveryList) {
  TempFolder folder;
  WriteText(folder / "a.txt", kList);
  WriteText(folder / "b.txt", kList);
  WriteText(folder / "c.txt", kList);
  const Immutable locked(folder.Path() / "b.txt");
  if (!locked.Held()) GTEST_SKIP() << "no immutable files here";
  const auto run = RunProgram(SEQMEND_EXE, {"--set", "txtOrdlist=" + folder.Str(), "--press", "cmdBatch"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find(std::string("Seqmend: ") + Immutable::Refusal()), std::string::npos) << run.err;
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"a.txt", "b.txt", "b.txt.tmp", "c.txt"}));
  EXPECT_EQ(ReadText(folder / "a.txt"), kRenumbered);
  EXPECT_EQ(ReadText(folder / "b.txt"), kList);
  EXPECT_EQ(ReadText(folder / "b.txt.tmp"), kRenumbered);
  EXPECT_EQ(ReadText(folder / "c.txt"), kList);
}

}  // namespace
