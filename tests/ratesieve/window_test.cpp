#include <gtest/gtest.h>

#include <filesystem>

#include "frmMain.h"
#include "support/adx_fixtures.h"
#include "support/host.h"
#include "support/loaded_window.h"
#include "support/picker_wiring.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

struct RatesieveWindow : LoadedWindow<ratesieve::frmMain> {
  RatesieveWindow() : LoadedWindow("Ratesieve") {}
};

// The window's table is checked in tests/kit/window_tables_test.cpp; the folder box opens with
// its text selected.
TEST_F(RatesieveWindow, OpensWithTheFolderTextSelected) { EXPECT_EQ(form.txtDir->SelectedText(), form.txtDir->Text()); }

TEST_F(RatesieveWindow, BrowseFillsTheBoxFromAnOldStyleFolderPicker) {
  ExpectPickersWired(user, dialogs, {{form.cmdBrowse, form.txtDir, "D:\\voices", FolderPicker(false)}});
}

TEST_F(RatesieveWindow, EnterSortsByRateAndChannelsWithoutAMessage) {
  TempFolder folder;
  WriteFile(folder / "a.adx", AdxHeader(2, 44100));
  WriteFile(folder / "b.adx", AdxHeader(1, 44100));
  form.txtDir->SetText(folder.Str());
  user.Click(form.chkChannels);
  user.PressIn(form.txtDir, shell::Key::Enter);
  EXPECT_TRUE(Exists(folder.Path() / "44100_2" / "a.adx"));
  EXPECT_TRUE(Exists(folder.Path() / "44100_1" / "b.adx"));
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(form.cmdSort->Enabled());
}

// Enter on the focused "..." opens the picker and sorts nothing; Sort keeps the focus through
// its job.
TEST_F(RatesieveWindow, EnterOnTheFocusedBrowseButtonSortsNothingAndSortKeepsTheFocus) {
  TempFolder folder;
  WriteFile(folder / "a.adx", AdxHeader(2, 44100));
  form.txtDir->SetText(folder.Str());
  user.TabTo(form.cmdBrowse);
  user.PressIn(form.cmdBrowse, shell::Key::Enter);
  EXPECT_EQ(dialogs.pickerCalls.size(), 1u);
  EXPECT_TRUE(form.txtDir->HasFocus());
  EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"a.adx"});
  user.TabTo(form.cmdSort);
  user.PressIn(form.cmdSort, shell::Key::Space);
  EXPECT_TRUE(Exists(folder.Path() / "44100" / "a.adx"));
  EXPECT_TRUE(form.cmdSort->HasFocus());
}

TEST_F(RatesieveWindow, AMissingFolderIsReportedAndEndsTheTool) {
  TempFolder folder;
  form.txtDir->SetText(folder / "none");
  form.cmdSort->Press();
  ASSERT_TRUE(dialogs.EndedWithOneReport("Ratesieve: Run-time error '76': Path not found"));
  EXPECT_TRUE(Holds(dialogs.disabledAtReport[0], "cmdSort"));  // the report comes while the job holds the button
}

// The default folder text through the drive table, headless, twice.
TEST(RatesieveProgram, HeadlessSortOfTheWorkFolder) {
  if (HostIsWindows()) GTEST_SKIP() << "the default folder is on drive C, the system's own, which a test leaves alone";
  TempFolder drives;
  const fs::path work = drives.Path() / "c" / "Program Files" / "benchkit" / "work";
  fs::create_directories(work);
  WriteFile(work / "bgm.adx", AdxHeader(2, 48000));
  WriteFile(work / "VOICE.ADX", AdxHeader(1, 22050));
  const std::vector<std::string> env{"BENCHKIT_DRIVES=" + drives.Str()};
  for (int press = 0; press < 2; ++press) {
    const auto run = RunProgram(RATESIEVE_EXE, {"--press", "cmdSort"}, env);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
  }
  EXPECT_EQ(NamesIn(work), (std::vector<std::string>{"22050", "48000"}));
  EXPECT_TRUE(Exists(work / "22050" / "VOICE.ADX"));
  EXPECT_TRUE(Exists(work / "48000" / "bgm.adx"));

  WriteFile(work / "again.adx", AdxHeader(2, 48000));
  WriteFile(work / "48000" / "again.adx", {});
  const auto taken = RunProgram(RATESIEVE_EXE, {"--set", "chkChannels=0", "--press", "cmdSort"}, env);
  EXPECT_EQ(taken.exitCode, 1);
  EXPECT_NE(taken.err.find("Ratesieve: Run-time error '58': File already exists"), std::string::npos) << taken.err;
  EXPECT_TRUE(Exists(work / "again.adx"));
}

}  // namespace
