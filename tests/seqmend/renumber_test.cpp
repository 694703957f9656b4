#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime_error.h"
#include "renumber.h"
#include "support/file_event_log.h"
#include "support/file_fixtures.h"
#include "support/host.h"
#include "support/recording_job_ui.h"
#include "support/runtime_errors.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

const shared::Message kNotFound{"Input file not found", shared::MessageIcon::Error, "Error"};

class Index : public ::testing::Test {
 protected:
  bool Run(const std::string& path) { return seqmend::IndexList(path, state, ui); }

  TempFolder folder;
  seqmend::IndexState state;
  RecordingJobUi ui;
};

// A comma or a line end closes an item, unless quotes enclose the comma. Old weights are dropped,
// and with them a dot that ends the name: "B. 17" as second item becomes "B 2". An empty line is
// an item too and gives " 2" without a name, while an empty file has no items.
TEST_F(Index, LinesGetTheirNumbersAndNamesLoseADotBeforeTheirWeight) {
  struct Case {
    const char* list;
    const char* rewritten;
    bool dotRemoved;
  } cases[] = {
      {"\\DATA\\A.BIN 900\r\n\\DATA\\B. 17\r\n\\C.BIN\r\n", "\\DATA\\A.BIN 1\r\n\\DATA\\B 2\r\n\\C.BIN 3\r\n", true},
      {"\\DATA\\NAME. 5\r\n", "\\DATA\\NAME 1\r\n", true},
      {"\\DATA\\NAME.\r\n", "\\DATA\\NAME. 1\r\n", false},  // no weight behind it: the dot stays
      {"A.BIN 5,B.BIN 6\r\n", "A.BIN 1\r\nB.BIN 2\r\n", false},
      {"A.BIN 5\r\n\r\nB.BIN 6\r\n", "A.BIN 1\r\n 2\r\nB.BIN 3\r\n", false},
      {"", "", false},
      {"A.BIN 1 2 3\nB.BIN -4", "A.BIN 1\r\nB.BIN 2\r\n", false},  // LF line ends, none at the end
      {"\"DIR\\X,Y. 3\"\r\n", "DIR\\X,Y 1\r\n", true},
  };
  for (const auto& c : cases) {
    WriteText(folder / "ordlist.txt", c.list);
    // Preset to the opposite of the expected value, so that a call that leaves the flag alone
    // fails the check below.
    state.dotRemoved = !c.dotRemoved;
    EXPECT_TRUE(Run(folder / "ordlist.txt"));
    EXPECT_EQ(ReadText(folder / "ordlist.txt"), c.rewritten) << c.list;
    EXPECT_EQ(state.dotRemoved, c.dotRemoved) << c.list;
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"ordlist.txt"});
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Index, TheNewListIsOnTheDiskBeforeItTakesTheOldOnesPlaceInOneStep) {
  WriteText(folder / "ordlist.txt", "A.BIN 5\r\n");
  FileEventLog log(folder.Path());
  EXPECT_TRUE(Run(folder / "ordlist.txt"));
  // The new list takes the old one's place in one step: the name never goes missing.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"flushed ordlist.txt.tmp", "folder flushed .", "moved ordlist.txt.tmp -> ordlist.txt",
                                                   "folder flushed ."}));
}

TEST_F(Index, TheRewrittenListKeepsItsNameAndPermissionBits) {
  for (const unsigned mode : {0600u, 0640u, 0664u, 0755u}) {
    WriteText(folder / "OrdList.txt", "A.BIN 5\r\n");
    fs::permissions(folder.Path() / "OrdList.txt", static_cast<fs::perms>(mode));
    // The path finds the file in spite of its letter case, but the new list takes the name on
    // disk, not the one typed.
    EXPECT_TRUE(Run(folder / "ordlist.TXT"));  // typed in another letter case
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"OrdList.txt"});
    EXPECT_EQ(ReadText(folder / "OrdList.txt"), "A.BIN 1\r\n");
    // Windows shows a writable file as 0666 whatever bits it was given.
    EXPECT_EQ(PermissionBits(folder.Path() / "OrdList.txt"), HostIsWindows() ? 0666u : mode) << std::oct << mode;
  }
}

TEST_F(Index, AMissingListIsReportedAndNothingIsWritten) {
  fs::create_directory(folder.Path() / "folder.txt");
  WriteText(folder / ".hidden.txt", "A 1\r\n");
  state.dotRemoved = true;
  for (const std::string& path : {std::string(), folder / "none.txt", folder / "folder.txt", folder / ".hidden.txt"}) {
    ui.messages.clear();
    EXPECT_FALSE(Run(path)) << path;
    EXPECT_EQ(ui.messages, std::vector<shared::Message>{kNotFound}) << path;
  }
  EXPECT_TRUE(state.dotRemoved);  // the flag of the last job that ran
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{".hidden.txt", "folder.txt"}));
  EXPECT_EQ(ReadText(folder / ".hidden.txt"), "A 1\r\n");
}

// The 32767th item is still written with its weight; the counter then fails on the step to 32768,
// one past the signed 16-bit maximum. So the temporary file holds all 32767 lines while the list
// is untouched.
TEST_F(Index, The32767thItemOverflowsTheWeightLeavingTheListAndTheTemporaryFile) {
  auto lines = [](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "X. 9\r\n";
    return text;
  };
  WriteText(folder / "long.txt", lines(32766));
  EXPECT_TRUE(Run(folder / "long.txt"));
  const std::string rewritten = ReadText(folder / "long.txt");
  EXPECT_EQ(rewritten.substr(rewritten.size() - 9), "X 32766\r\n");

  WriteText(folder / "long.txt", lines(32767));
  std::string subject;
  EXPECT_EQ(ThrownErrorNumber([&] { Run(folder / "long.txt"); }, &subject), platform::ErrorNumber::Overflow);
  EXPECT_EQ(subject, folder / "long.txt");  // the report names the list
  EXPECT_EQ(ReadText(folder / "long.txt"), lines(32767));
  const std::string temporary = ReadText(folder / "long.txt.tmp");
  EXPECT_EQ(std::count(temporary.begin(), temporary.end(), '\n'), 32767);
  EXPECT_EQ(temporary.substr(temporary.size() - 9), "X 32767\r\n");
}

// A list typed in another letter case is the list as stored: a failure names it so, and its
// temporary file is its stored name with ".tmp", never a second spelling beside it.
TEST_F(Index, AListTypedInAnotherCaseIsReportedAndItsTemporaryFileNamedAsItIsStored) {
  std::string lines;
  for (int i = 0; i < 32767; ++i) lines += "X. 9\r\n";
  WriteText(folder / "Long.txt", lines);
  std::string subject;
  EXPECT_EQ(ThrownErrorNumber([&] { Run(folder / "LONG.TXT"); }, &subject), platform::ErrorNumber::Overflow);
  EXPECT_EQ(subject, folder / "Long.txt");
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"Long.txt", "Long.txt.tmp"}));
  EXPECT_EQ(ReadText(folder / "Long.txt"), lines);
}

TEST_F(Index, BatchRewritesEveryListAndDeletesThoseWithoutADot) {
  fs::create_directory(folder.Path() / "lists");
  const fs::path lists = folder.Path() / "lists";
  WriteText(lists / "b.txt", "\\B.BIN 7\r\n");
  WriteText(lists / "A.TXT", "\\A. 3\r\n\\A.BIN 4\r\n");
  WriteText(lists / "c.bin", "\\C. 1\r\n");
  WriteText(lists / "d.txt.tmp", "\\D. 1\r\n");
  fs::create_directory(lists / "e.txt");
  std::vector<std::string> seen;
  // The callback gets a bare name, which IndexList finds because RunBatch has made the folder
  // current. An answer of false deletes the list: b.txt has no dot to lose, so it goes.
  seqmend::RunBatch(lists.string(), [&](const std::string& name) {
    seen.push_back(name);
    seqmend::IndexList(name, state, ui);
    return state.dotRemoved;
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"A.TXT", "b.txt"}));
  EXPECT_EQ(NamesIn(lists), (std::vector<std::string>{"A.TXT", "c.bin", "d.txt.tmp", "e.txt"}));
  EXPECT_EQ(ReadText(lists / "A.TXT"), "\\A 1\r\n\\A.BIN 2\r\n");
  EXPECT_EQ(ReadText(lists / "c.bin"), "\\C. 1\r\n");

  EXPECT_EQ(ThrownErrorNumber([&] { seqmend::RunBatch((lists / "A.TXT").string(), [](const std::string&) { return true; }); }), platform::ErrorNumber::PathNotFound);
}

}  // namespace
