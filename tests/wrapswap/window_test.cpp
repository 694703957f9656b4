/*
 * Drives the tool's window in process through a fixture, and its executable through command-line
 * switches, against temporary folders of small ADX files. The window tests click and type as a
 * user does, then compare folder listings, captions, focus and what `dialogs` recorded. The last
 * test goes without the fixture and checks the exit codes, error text and output files of whole
 * program runs.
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

struct WrapswapWindow : LoadedWindow<wrapswap::frmMain> {
  WrapswapWindow() : LoadedWindow("Wrapswap") {}
  // Callers list the folder as soon as this returns, so they rely on the conversion finishing
  // inside click().
  void ConvertIn(const TempFolder& folder) {
    form.txtInput->setText(QString::fromStdString(folder.Str()));
    form.cmdConvert->click();
  }
};

TEST_F(WrapswapWindow, StartsAsWrapswapConvertingToSfaAndDeletingTheSources) {
  EXPECT_EQ(form.windowTitle(), "Wrapswap");
  EXPECT_EQ(form.size(), QSize(225, 104));
  EXPECT_EQ(form.txtInput->text(), "C:\\Program Files\\benchkit\\work");
  EXPECT_EQ(form.txtInput->toolTip(), "Folder with with ADX/SFA files");
  EXPECT_TRUE(form.optToSfa->isChecked());
  EXPECT_FALSE(form.optToAdx->isChecked());
  EXPECT_TRUE(form.chkDelete->isChecked());
  EXPECT_EQ(form.chkDelete->text(), "Delete ADX");
  EXPECT_EQ(form.chkDelete->toolTip(), "Converted files will be deleted");
  EXPECT_TRUE(form.cmdConvert->isDefault());
  EXPECT_TRUE(form.txtInput->hasFocus());
  // With the whole path selected, the first key typed replaces it.
  EXPECT_EQ(form.txtInput->selectedText(), form.txtInput->text());
}

TEST_F(WrapswapWindow, TheCaptionsFollowTheDirectionAndTheBoxKeepsItsState) {
  struct Step {
    QRadioButton* option;
    bool deleteSet;
    const char* caption;
    const char* box;
  };
  // The window starts on optToSfa, so each step clicks the option not yet chosen and the captions
  // have to change. Each direction is tried with the box set and with it cleared.
  const std::vector<Step> steps{{form.optToAdx, true, "Swapwrap", "Delete SFA"},
                                {form.optToSfa, true, "Wrapswap", "Delete ADX"},
                                {form.optToAdx, false, "Swapwrap", "Delete SFA"},
                                {form.optToSfa, false, "Wrapswap", "Delete ADX"}};
  for (const auto& step : steps) {
    // Set before the click, so that the last check of the step shows the click left the box alone.
    form.chkDelete->setChecked(step.deleteSet);
    QTest::mouseClick(step.option, Qt::LeftButton);
    EXPECT_TRUE(step.option->isChecked());
    EXPECT_EQ(form.windowTitle(), step.caption);
    EXPECT_EQ(form.chkDelete->text(), step.box);
    EXPECT_EQ(form.chkDelete->isChecked(), step.deleteSet);
  }
}

TEST_F(WrapswapWindow, EveryCaptionShowsWhole) {
  ExpectCaptionsFit(form);
  // The other direction has captions of its own, so the fit is measured again.
  QTest::mouseClick(form.optToAdx, Qt::LeftButton);
  ExpectCaptionsFit(form);
}

// Typing a folder, Tab to "..." and Enter opens the picker: no file is converted, none
// deleted (Delete ADX is checked at start).
TEST_F(WrapswapWindow, EnterOnTheFocusedBrowseButtonConvertsNothing) {
  TempFolder folder;
  WriteFile(folder / "a.adx", Join({AdxHeader(2, 44100), Frame(1)}));
  // The typed path must replace the starting one, not be inserted into it.
  form.txtInput->selectAll();
  QTest::keyClicks(form.txtInput, QString::fromStdString(folder.Str()));
  TabTo(form.cmdBrowse);
  QTest::keyClick(form.cmdBrowse, Qt::Key_Return);
  // cmdConvert is the default button, so one picker call shows that Enter went to the focused
  // button instead.
  EXPECT_EQ(dialogs.pickerCalls.size(), 1u);
  EXPECT_TRUE(form.txtInput->hasFocus());
  EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"a.adx"});
  EXPECT_TRUE(dialogs.reports.empty());
}

TEST_F(WrapswapWindow, ConvertKeepsTheFocusThroughItsJob) {
  TempFolder folder;
  WriteFile(folder / "a.adx", Join({AdxHeader(2, 44100), Frame(1)}));
  form.txtInput->setText(QString::fromStdString(folder.Str()));
  TabTo(form.cmdConvert);
  // Qt moves the focus off a widget that is disabled, and the job holds this button disabled, so
  // the focus must be back on it by the end.
  QTest::keyClick(form.cmdConvert, Qt::Key_Space);
  EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"a.sfa"});
  EXPECT_TRUE(form.cmdConvert->hasFocus());
}

TEST_F(WrapswapWindow, BrowseAsksForAnOldStyleFolder) {
  dialogs.nextPick = "/data/streams";
  form.cmdBrowse->click();
  ASSERT_EQ(dialogs.pickerCalls.size(), 1u);
  EXPECT_FALSE(dialogs.pickerCalls[0].newStyle);
  EXPECT_EQ(form.txtInput->text(), "/data/streams");
  EXPECT_TRUE(form.txtInput->hasFocus());
  EXPECT_EQ(form.txtInput->selectedText(), "/data/streams");
}

TEST_F(WrapswapWindow, ConvertRunsTheChosenDirection) {
  TempFolder folder;
  const Bytes adx = Join({AdxHeader(2, 44100), Frame(1)});
  WriteFile(folder / "a.adx", adx);

  form.chkDelete->setChecked(false);
  ConvertIn(folder);
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"a.adx", "a.sfa"}));
  EXPECT_TRUE(form.cmdConvert->isEnabled());

  // Only a.sfa is left, so the a.adx compared below can come only from converting back.
  fs::remove(folder / "a.adx");
  QTest::mouseClick(form.optToAdx, Qt::LeftButton);
  form.chkDelete->setChecked(true);
  ConvertIn(folder);
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"a.adx"}));
  EXPECT_EQ(ReadFile(folder / "a.adx"), adx);
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(WrapswapWindow, AFolderWithNothingToConvertChangesNothing) {
  TempFolder folder;
  // The starting direction reads ADX, so this file is no source; it must survive although the
  // delete box is set.
  WriteText(folder / "a.sfa", "not of the chosen kind");
  ConvertIn(folder);
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"a.sfa"}));
  EXPECT_TRUE(form.cmdConvert->isEnabled());
  EXPECT_TRUE(dialogs.reports.empty());
}

TEST_F(WrapswapWindow, AMissingFolderIsReportedAndEndsTheTool) {
  form.txtInput->setText("/no/such/folder");
  form.cmdConvert->click();
  // An ASSERT, because the next check indexes the first report, which must exist.
  ASSERT_TRUE(dialogs.EndedWithOneReport("Wrapswap: Run-time error '76': Path not found"));
  EXPECT_TRUE(dialogs.disabledAtReport[0].contains("cmdConvert"));  // the report comes while the job holds the button
}

TEST(WrapswapProgram, HeadlessConversionBothWays) {
  TempFolder folder;
  const Bytes adx = Join({AdxHeader(2, 44100), Frame(1), EndFrame()});
  WriteFile(folder / "voice.adx", adx);
  // This header-only file stays in place through both conversions, and the exit code is still 0:
  // it is passed over, not reported as an error.
  WriteFile(folder / "odd.adx", AdxHeader(2, 44100, 31));
  // Direction and delete box are left at their starting values, so voice.adx is converted to SFA
  // and then deleted.
  const auto toSfa = RunProgram(WRAPSWAP_EXE, {"--set", "txtInput=" + folder.Str(), "--press", "cmdConvert"});
  EXPECT_EQ(toSfa.exitCode, 0) << toSfa.err;
  EXPECT_EQ(toSfa.err, "");
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"odd.adx", "voice.sfa"}));

  // With chkDelete=0 the source voice.sfa stays beside the new voice.adx.
  const auto toAdx = RunProgram(WRAPSWAP_EXE, {"--set", "txtInput=" + folder.Str(), "--set", "optToAdx=1", "--set",
                                               "chkDelete=0", "--press", "cmdConvert"});
  EXPECT_EQ(toAdx.exitCode, 0) << toAdx.err;
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"odd.adx", "voice.adx", "voice.sfa"}));
  EXPECT_EQ(ReadFile(folder / "voice.adx"), adx);

  const auto help = RunProgram(WRAPSWAP_EXE, {"--help"});
  EXPECT_NE(help.out.find("check box \"Delete ADX\", 1"), std::string::npos) << help.out;

  // Clearing "ADX to SFA" is no way to choose "SFA to ADX": nothing is converted or deleted.
  const auto cleared = RunProgram(WRAPSWAP_EXE, {"--set", "txtInput=" + folder.Str(), "--set", "optToSfa=0", "--press", "cmdConvert"});
  // Refused arguments give 2, apart from the 1 of a run-time error, and the folder stays as the
  // run before left it.
  EXPECT_EQ(cleared.exitCode, 2);
  EXPECT_EQ(cleared.err, "wrapswap: 'optToSfa' takes 1: a user clears an option button only by choosing another one of its group\n");
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"odd.adx", "voice.adx", "voice.sfa"}));
}

}  // namespace
