/*
 * Drives the converter's window inside the test process with simulated clicks and keys, then runs
 * the built program headless to check the same conversions from the command line. The window tests
 * set or type a folder, press a control and compare the names left in a temporary folder, while
 * the fixture's dialogs record reports and picker calls. Several tests rest on the window's
 * starting state, ADX to SFA with deletion checked, so a changed default alters what they prove.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "frmMain.h"
#include "shared/shell/headless.h"
#include "support/adx_fixtures.h"
#include "support/loaded_window.h"
#include "support/picker_wiring.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

struct WrapswapWindow : LoadedWindow<wrapswap::frmMain> {
  WrapswapWindow() : LoadedWindow("Wrapswap") {}
  // The direction and the delete box stay as the caller left them. Callers look at the folder
  // right after this returns, so they count on Press finishing the job first.
  void ConvertIn(const TempFolder& folder) {
    form.txtInput->SetText(folder.Str());
    form.cmdConvert->Press();
  }
};

// The window's table is checked in tests/kit/window_tables_test.cpp; the folder box opens with
// its text selected.
TEST_F(WrapswapWindow, OpensWithTheFolderTextSelected) { EXPECT_EQ(form.txtInput->SelectedText(), form.txtInput->Text()); }

TEST_F(WrapswapWindow, TheCaptionsFollowTheDirectionAndTheBoxKeepsItsState) {
  struct Step {
    shell::OptionButton* option;
    bool deleteSet;
    const char* caption;
    const char* box;
  };
  // The window starts on ADX to SFA, so beginning with the other option makes each click a real
  // change of direction. The four steps pair both directions with the box set and cleared.
  const std::vector<Step> steps{{form.optToAdx, true, "Swapwrap", "Delete SFA"},
                                {form.optToSfa, true, "Wrapswap", "Delete ADX"},
                                {form.optToAdx, false, "Swapwrap", "Delete SFA"},
                                {form.optToSfa, false, "Wrapswap", "Delete ADX"}};
  for (const auto& step : steps) {
    // Set before the click, so that a click which altered the box would fail the last check of the
    // step.
    form.chkDelete->SetChecked(step.deleteSet);
    user.Click(step.option);
    EXPECT_TRUE(step.option->Checked());
    EXPECT_EQ(form.Caption(), step.caption);
    EXPECT_EQ(form.chkDelete->Caption(), step.box);
    EXPECT_EQ(form.chkDelete->Checked(), step.deleteSet);
  }
}

// Typing a folder, Tab to "..." and Enter opens the picker: no file is converted, none
// deleted (Delete ADX is checked at start).
TEST_F(WrapswapWindow, EnterOnTheFocusedBrowseButtonConvertsNothing) {
  TempFolder folder;
  WriteFile(folder / "a.adx", Join({AdxHeader(2, 44100), Frame(1)}));
  user.Type(form.txtInput, folder.Str());
  user.TabTo(form.cmdBrowse);
  user.PressIn(form.cmdBrowse, shell::Key::Enter);
  // One picker call and an untouched folder together show that Enter went to the focused button
  // and not to Convert.
  EXPECT_EQ(dialogs.pickerCalls.size(), 1u);
  EXPECT_TRUE(form.txtInput->HasFocus());
  EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"a.adx"});
  EXPECT_TRUE(dialogs.reports.empty());
}

// The source is gone afterwards because deletion is checked at the start. The button is disabled
// while the job runs, and the focus must outlast that.
TEST_F(WrapswapWindow, ConvertKeepsTheFocusThroughItsJob) {
  TempFolder folder;
  WriteFile(folder / "a.adx", Join({AdxHeader(2, 44100), Frame(1)}));
  form.txtInput->SetText(folder.Str());
  user.TabTo(form.cmdConvert);
  user.PressIn(form.cmdConvert, shell::Key::Space);
  EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"a.sfa"});
  EXPECT_TRUE(form.cmdConvert->HasFocus());
}

TEST_F(WrapswapWindow, BrowseFillsTheBoxFromAnOldStyleFolderPicker) {
  ExpectPickersWired(user, dialogs, {{form.cmdBrowse, form.txtInput, "D:\\streams", FolderPicker(false)}});
}

TEST_F(WrapswapWindow, ConvertRunsTheChosenDirection) {
  TempFolder folder;
  const Bytes adx = Join({AdxHeader(2, 44100), Frame(1)});
  WriteFile(folder / "a.adx", adx);

  form.chkDelete->SetChecked(false);
  ConvertIn(folder);
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"a.adx", "a.sfa"}));
  EXPECT_TRUE(form.cmdConvert->Enabled());

  // With only a.sfa left, an a.adx found later can only come from converting back. Deletion is on
  // for this pass, so a.sfa must go.
  fs::remove(folder / "a.adx");
  user.Click(form.optToAdx);
  form.chkDelete->SetChecked(true);
  ConvertIn(folder);
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"a.adx"}));
  EXPECT_EQ(ReadFile(folder / "a.adx"), adx);
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(WrapswapWindow, AFolderWithNothingToConvertChangesNothing) {
  TempFolder folder;
  // The direction is still ADX to SFA, so this file is no source: it must stay although deletion
  // is checked.
  WriteText(folder / "a.sfa", "not of the chosen kind");
  ConvertIn(folder);
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"a.sfa"}));
  EXPECT_TRUE(form.cmdConvert->Enabled());
  EXPECT_TRUE(dialogs.reports.empty());
}

TEST_F(WrapswapWindow, AMissingFolderIsReportedAndEndsTheTool) {
  form.txtInput->SetText("/no/such/folder");
  form.cmdConvert->Press();
  // An ASSERT, because the next line indexes the first report's entry, which exists only if a
  // report came.
  ASSERT_TRUE(dialogs.EndedWithOneReport("Wrapswap: Run-time error '76': Path not found"));
  EXPECT_TRUE(Holds(dialogs.disabledAtReport[0], "cmdConvert"));  // the report comes while the job holds the button
}

TEST(WrapswapProgram, HeadlessConversionBothWays) {
  TempFolder folder;
  const Bytes adx = Join({AdxHeader(2, 44100), Frame(1), EndFrame()});
  WriteFile(folder / "voice.adx", adx);
  // This stream is passed over: it stays without an odd.sfa even with deletion on, and the run
  // still ends with 0.
  WriteFile(folder / "odd.adx", AdxHeader(2, 44100, 31));
  const auto toSfa = RunProgram(WRAPSWAP_EXE, {"--set", "txtInput=" + folder.Str(), "--press", "cmdConvert"});
  EXPECT_EQ(toSfa.exitCode, 0) << toSfa.err;
  EXPECT_EQ(toSfa.err, "");
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"odd.adx", "voice.sfa"}));

  const auto toAdx = RunProgram(WRAPSWAP_EXE, {"--set", "txtInput=" + folder.Str(), "--set", "optToAdx=1", "--set",
                                               "chkDelete=0", "--press", "cmdConvert"});
  EXPECT_EQ(toAdx.exitCode, 0) << toAdx.err;
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"odd.adx", "voice.adx", "voice.sfa"}));
  EXPECT_EQ(ReadFile(folder / "voice.adx"), adx);

  const auto help = RunProgram(WRAPSWAP_EXE, {"--help"});
  EXPECT_NE(help.out.find("check box \"Delete ADX\", 1"), std::string::npos) << help.out;

  // Clearing "ADX to SFA" is no way to choose "SFA to ADX": nothing is converted or deleted.
  const auto cleared = RunProgram(WRAPSWAP_EXE, {"--set", "txtInput=" + folder.Str(), "--set", "optToSfa=0", "--press", "cmdConvert"});
  EXPECT_EQ(cleared.exitCode, shell::kExitMistakeInOptions);
  EXPECT_EQ(cleared.err, "wrapswap: 'optToSfa' takes 1: a user clears an option button only by choosing another one of its group\n");
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"odd.adx", "voice.adx", "voice.sfa"}));
}

}  // namespace
