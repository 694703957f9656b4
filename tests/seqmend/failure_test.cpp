// The renumberer under failing file systems, run as a user's script runs it: whatever fails,
// the new list is never lost (it waits in the temporary file when it cannot take the list's
// place), lists not reached stay as they were, and the run ends with the run-time error report
// and exit code 1.
#include <gtest/gtest.h>

#include "support/failing_files.h"
#include "support/file_fixtures.h"
#include "support/temp_folder.h"

namespace {

using namespace testing_support;

constexpr const char* kList = "\\DATA\\A.BIN 900\r\n\\DATA\\B. 17\r\n";
constexpr const char* kRenumbered = "\\DATA\\A.BIN 1\r\n\\DATA\\B 2\r\n";

TEST(SeqmendFailures, ARenameThatFailsLeavesTheNewListInTheTemporaryFile) {
  TempFolder folder;
  // After the list is deleted, its name still answers to a differently cased twin (which only
  // a case-sensitive host allows), so the temporary file cannot take it.
  WriteText(folder / "ORDLIST.TXT", kList);
  WriteText(folder / "ordlist.txt", "another list");
  const auto run = RunProgram(SEQMEND_EXE, {"--set", "txtOrdlist=" + (folder / "ORDLIST.TXT"), "--press", "cmdIndex"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Seqmend: Run-time error '58': File already exists"), std::string::npos) << run.err;
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"ORDLIST.TXT.tmp", "ordlist.txt"}));
  EXPECT_EQ(ReadText(folder / "ORDLIST.TXT.tmp"), kRenumbered);
  EXPECT_EQ(ReadText(folder / "ordlist.txt"), "another list");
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
  EXPECT_NE(run.err.find("Seqmend: Run-time error '70': Permission denied"), std::string::npos) << run.err;
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"a.txt", "b.txt", "b.txt.tmp", "c.txt"}));
  EXPECT_EQ(ReadText(folder / "a.txt"), kRenumbered);
  EXPECT_EQ(ReadText(folder / "b.txt"), kList);
  EXPECT_EQ(ReadText(folder / "b.txt.tmp"), kRenumbered);
  EXPECT_EQ(ReadText(folder / "c.txt"), kList);
}

}  // namespace
