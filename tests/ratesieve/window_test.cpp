/*
 * Drives the Ratesieve form and the program itself, from clicks and keys to the files that end up
 * on disk. The window tests share a fixture with the loaded form and recorded dialogs, which log
 * picker calls, messages and reports and answer the picker with nextPick. The last test starts the
 * executable instead, presses the button through the command line and checks exit code, error
 * output and files.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>

#include "frmMain.h"
#include "support/adx_fixtures.h"
#include "support/caption_fit.h"
#include "support/loaded_window.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

struct RatesieveWindow : LoadedWindow<ratesieve::frmMain> {
  RatesieveWindow() : LoadedWindow("Ratesieve") {}
};

TEST_F(RatesieveWindow, StartsWithTheWorkFolderAndTheBoxClear) {
  EXPECT_EQ(form.windowTitle(), "Ratesieve");
  EXPECT_EQ(form.size(), QSize(225, 89));
  EXPECT_EQ(form.txtDir->text(), "C:\\Program Files\\benchkit\\work");
  EXPECT_EQ(form.txtDir->toolTip(), "Directory containing ADX files");
  EXPECT_EQ(form.cmdSort->toolTip(), "Sort ADX files by sample rate");
  EXPECT_EQ(form.chkChannels->text(), "Stereo/Mono");
  EXPECT_EQ(form.chkChannels->toolTip(), "Also sort by number of channels");
  EXPECT_FALSE(form.chkChannels->isChecked());
  EXPECT_TRUE(form.cmdSort->isDefault());
  EXPECT_TRUE(form.txtDir->hasFocus());
  EXPECT_EQ(form.txtDir->selectedText(), form.txtDir->text());
}

// Until nextPick is set the picker acts as cancelled: the text stays, but the focus still moves to
// the box. A picked folder replaces the text and is selected whole.
TEST_F(RatesieveWindow, BrowseAsksForAnOldStyleFolderAndKeepsTheTextOnCancel) {
  form.txtDir->setText("D:\\voices");
  form.cmdBrowse->click();
  ASSERT_EQ(dialogs.pickerCalls.size(), 1u);
  EXPECT_FALSE(dialogs.pickerCalls[0].newStyle);
  EXPECT_EQ(dialogs.pickerCalls[0].title, "");
  EXPECT_EQ(form.txtDir->text(), "D:\\voices");
  EXPECT_TRUE(form.txtDir->hasFocus());

  dialogs.nextPick = "/data/voices";
  form.cmdBrowse->click();
  EXPECT_EQ(form.txtDir->text(), "/data/voices");
  EXPECT_EQ(form.txtDir->selectedText(), "/data/voices");
}

// Return in the text box presses cmdSort, the form's default button. Both files have rate 44100
// and differ only in channels, so the two sub-folders prove that the ticked box was honoured.
TEST_F(RatesieveWindow, EnterSortsByRateAndChannelsWithoutAMessage) {
  TempFolder folder;
  WriteFile(folder / "a.adx", AdxHeader(2, 44100));
  WriteFile(folder / "b.adx", AdxHeader(1, 44100));
  form.txtDir->setText(QString::fromStdString(folder.Str()));
  QTest::mouseClick(form.chkChannels, Qt::LeftButton);
  QTest::keyClick(form.txtDir, Qt::Key_Return);
  EXPECT_TRUE(Exists(folder.Path() / "44100_2" / "a.adx"));
  EXPECT_TRUE(Exists(folder.Path() / "44100_1" / "b.adx"));
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(form.cmdSort->isEnabled());
}

TEST_F(RatesieveWindow, EveryCaptionShowsWhole) { ExpectCaptionsFit(form); }

// Enter on the focused "..." opens the picker and sorts nothing; Sort keeps the focus through
// its job.
TEST_F(RatesieveWindow, EnterOnTheFocusedBrowseButtonSortsNothingAndSortKeepsTheFocus) {
  TempFolder folder;
  WriteFile(folder / "a.adx", AdxHeader(2, 44100));
  form.txtDir->setText(QString::fromStdString(folder.Str()));
  TabTo(form.cmdBrowse);
  QTest::keyClick(form.cmdBrowse, Qt::Key_Return);
  EXPECT_EQ(dialogs.pickerCalls.size(), 1u);
  EXPECT_TRUE(form.txtDir->hasFocus());
  EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"a.adx"});
  // The cancelled picker put the focus in the text box, so it has to be brought to cmdSort before
  // Space can press it. The check box is clear, hence 44100 and not 44100_2.
  TabTo(form.cmdSort);
  QTest::keyClick(form.cmdSort, Qt::Key_Space);
  EXPECT_TRUE(Exists(folder.Path() / "44100" / "a.adx"));
  EXPECT_TRUE(form.cmdSort->hasFocus());
}

TEST_F(RatesieveWindow, AMissingFolderIsReportedAndEndsTheTool) {
  TempFolder folder;
  form.txtDir->setText(QString::fromStdString(folder / "none"));
  form.cmdSort->click();
  ASSERT_TRUE(dialogs.EndedWithOneReport("Ratesieve: Run-time error '76': Path not found"));
  EXPECT_TRUE(dialogs.disabledAtReport[0].contains("cmdSort"));  // the report comes while the job holds the button
}

// The default folder text through the drive table, headless, twice.
TEST(RatesieveProgram, HeadlessSortOfTheWorkFolder) {
  TempFolder drives;
  const fs::path work = drives.Path() / "c" / "Program Files" / "benchkit" / "work";
  fs::create_directories(work);
  WriteFile(work / "bgm.adx", AdxHeader(2, 48000));
  WriteFile(work / "VOICE.ADX", AdxHeader(1, 22050));
  const std::vector<std::string> env{"BENCHKIT_DRIVES=" + drives.Str()};
  // Without --set the default folder text and the clear box apply, and BENCHKIT_DRIVES turns C:
  // into the c folder of the temporary tree. The first press sorts both files; the second finds
  // only sub-folders and must still succeed without output.
  for (int press = 0; press < 2; ++press) {
    const auto run = RunProgram(RATESIEVE_EXE, {"--press", "cmdSort"}, env);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
  }
  EXPECT_EQ(NamesIn(work), (std::vector<std::string>{"22050", "48000"}));
  EXPECT_TRUE(Exists(work / "22050" / "VOICE.ADX"));
  EXPECT_TRUE(Exists(work / "48000" / "bgm.adx"));

  // The new again.adx meets an empty file of that name in 48000, so the run must stop with exit
  // code 1 and leave the new file where it was.
  WriteFile(work / "again.adx", AdxHeader(2, 48000));
  WriteFile(work / "48000" / "again.adx", {});
  const auto taken = RunProgram(RATESIEVE_EXE, {"--set", "chkChannels=0", "--press", "cmdSort"}, env);
  EXPECT_EQ(taken.exitCode, 1);
  EXPECT_NE(taken.err.find("Ratesieve: Run-time error '58': File already exists"), std::string::npos) << taken.err;
  EXPECT_TRUE(Exists(work / "again.adx"));
}

}  // namespace
