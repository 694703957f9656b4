/*
 * Runs the stream splitter the two ways a user meets it: through its loaded window with simulated
 * input, and as a built program started with command-line settings. Both tests write small made-up
 * streams into a temporary folder, start the split and then compare the shown count, the names in
 * the folder and, for the program, the exit code and error text.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "frmMain.h"
#include "support/adx_fixtures.h"
#include "support/loaded_window.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

struct TwincleaveWindow : LoadedWindow<twincleave::frmMain> {
  TwincleaveWindow() : LoadedWindow("Twincleave") {}
};

// The window's table is checked in tests/kit/window_tables_test.cpp; what it does as the other
// folder windows do (its box, "...", Enter on "...", a missing folder) in
// tests/kit/folder_windows_test.cpp.

TEST_F(TwincleaveWindow, SplitShowsTheCountThenSplits) {
  TempFolder folder;
  WriteFile(folder / "a.adx", Join({AdxHeader(2, 44100), Frame(1), Frame(2)}));
  form.txtDir->SetText(folder.Str());
  user.PressIn(form.txtDir, shell::Key::Enter);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  // The count is of the streams found before any output exists: 1, although three .adx files are
  // there at the end.
  EXPECT_EQ(dialogs.messages[0], (shared::Message{"1", shared::MessageIcon::None, "Twincleave", shared::MessageKind::Success}));
  EXPECT_TRUE(Holds(dialogs.disabledAtMessage[0], "cmdSplit"));  // a second press cannot start a second run
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"a.adx", "al.adx", "ar.adx"}));
  EXPECT_TRUE(form.cmdSplit->Enabled());
}

TEST(TwincleaveProgram, HeadlessSplitOfAFolder) {
  TempFolder folder;
  const Bytes header = AdxHeader(2, 22050);
  WriteFile(folder / "voice01.adx", Join({header, Frame(1), Frame(2), EndFrame()}));
  WriteFile(folder / "bgm.SFA", Join({AdxHeader(2, 44100, 282), Frame(3), Frame(4)}));
  const auto run = RunProgram(TWINCLEAVE_EXE, {"--set", "txtDir=" + folder.Str(), "--press", "cmdSplit"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Without a window the count goes to standard error, and comparing the whole text also rules out
  // any further report.
  EXPECT_EQ(run.err, "Twincleave: 2\n");
  EXPECT_EQ(NamesIn(folder.Path()),
            (std::vector<std::string>{"bgm.SFA", "bgml.SFA", "bgmr.SFA", "voice01.adx", "voice01l.adx", "voice01r.adx"}));
  Bytes mono = header;
  mono[7] = 1;
  // The end frame stands in a left position, yet the right output is closed with it too.
  EXPECT_EQ(ReadFile(folder / "voice01r.adx"), Join({mono, Frame(2), EndFrame()}));

  const auto empty = RunProgram(TWINCLEAVE_EXE, {"--set", "txtDir=" + (folder / "none"), "--press", "cmdSplit"});
  EXPECT_EQ(empty.exitCode, 1);
  EXPECT_NE(empty.err.find("Run-time error '76'"), std::string::npos) << empty.err;
}

}  // namespace
