/*
 * Drives the Trackweld window with simulated clicks and keys, then runs the built program from its
 * command line. Most window tests that join use a helper that fills a temporary folder, points
 * both boxes at it and clears Cleanup, so the inputs outlast the join. Results are read back from
 * the disk and from the dialogs object, which records messages and error reports. The program test
 * leaves Cleanup as it starts, so it covers what a join removes, and also how a join ends when no
 * track is found.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>

#include "frmMain.h"
#include "join.h"
#include "support/caption_fit.h"
#include "support/file_fixtures.h"
#include "support/loaded_window.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

struct Window : LoadedWindow<trackweld::frmMain> {
  Window() : LoadedWindow("Trackweld") {}

  // Inputs in the folder, the output in its "out" sub-folder, Cleanup cleared.
  void ReadyToJoinWithoutCleanup(const TempFolder& folder) {
  WriteFile(folder / "fixed.iso", Pattern(34816, 1));
  WriteFile(folder / "track05.iso", Pattern(2048, 5));
  fs::create_directory(folder.Path() / "out");
  form.txtInput->setText(QString::fromStdString(folder.Str()));
  form.txtOutput->setText(QString::fromStdString(folder / "out/"));
  // A click toggles, so this clears the box because it starts out checked. Calling the helper
  // twice on one window would check it again.
  QTest::mouseClick(form.chkCleanup, Qt::LeftButton);
  }
};

TEST_F(Window, StartsWithTheDefaultFoldersAndCleanupChecked) {
  EXPECT_EQ(form.windowTitle(), "Trackweld");
  EXPECT_EQ(form.size(), QSize(177, 121));
  EXPECT_EQ(form.txtInput->text(), "C:\\");
  EXPECT_EQ(form.txtOutput->text(), "D:\\");
  EXPECT_TRUE(form.chkCleanup->isChecked());
  // The list holds the control pointers themselves, so a control that is added, dropped or moved
  // in the tab order breaks the match.
  EXPECT_EQ(form.ControlsInTabOrder(), (std::vector<QWidget*>{form.txtInput, form.txtOutput, form.cmdJoin, form.chkCleanup}));
  EXPECT_TRUE(form.txtInput->hasFocus());
  for (QWidget* control : form.ControlsInTabOrder()) EXPECT_TRUE(control->toolTip().isEmpty());
}

TEST_F(Window, JoinShowsNothingAndEnablesTheButtonAgain) {
  TempFolder folder;
  ReadyToJoinWithoutCleanup(folder);
  // Enter in a box presses nothing: the window has no default button.
  QTest::keyClick(form.txtInput, Qt::Key_Return);
  // Checked before the real click, because after it the output exists and could no longer show
  // whether Enter had started a join.
  EXPECT_FALSE(Exists(folder / "out/fixed.iso"));
  form.cmdJoin->click();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(dialogs.reports.empty());
  EXPECT_EQ(fs::file_size(folder / "out/fixed.iso"), static_cast<std::uintmax_t>(trackweld::kImageSize));
  // With Cleanup cleared the input stays; the program test at the end shows the same file gone
  // when Cleanup is on.
  EXPECT_TRUE(Exists(folder / "fixed.iso"));
  EXPECT_TRUE(form.cmdJoin->isEnabled());
}

TEST_F(Window, AFailingJoinIsReportedWithJoinStillDisabledAndEndsTheTool) {
  TempFolder folder;
  form.txtInput->setText(QString::fromStdString(folder / "none"));
  form.txtOutput->setText(QString::fromStdString(folder / "out/"));
  form.cmdJoin->click();
  // An ASSERT, because the next line reads element 0 of a list that is empty when no report came.
  ASSERT_TRUE(dialogs.EndedWithOneReport("Trackweld: Run-time error '76': Path not found"));
  EXPECT_TRUE(dialogs.disabledAtReport[0].contains("cmdJoin"));
}

TEST_F(Window, EveryCaptionShowsWhole) { ExpectCaptionsFit(form); }

// Space or Enter on the focused Join runs it, and Join has the focus again after its job, so
// a second Space joins again instead of toggling Cleanup. Enter in a box presses nothing,
// also after Join had the focus.
TEST_F(Window, JoinKeepsTheFocusAndEnterInABoxPressesNothing) {
  TempFolder folder;
  ReadyToJoinWithoutCleanup(folder);
  int joins = 0;
  // Counts presses at the button itself, as a repeated join leaves the same output file and could
  // not be told from a single one.
  QObject::connect(form.cmdJoin, &QPushButton::clicked, [&] { ++joins; });
  TabTo(form.cmdJoin);
  EXPECT_TRUE(form.cmdJoin->isDefault());
  QTest::keyClick(form.cmdJoin, Qt::Key_Space);
  EXPECT_EQ(joins, 1);
  EXPECT_TRUE(form.cmdJoin->hasFocus());
  QTest::keyClick(form.cmdJoin, Qt::Key_Space);
  QTest::keyClick(form.cmdJoin, Qt::Key_Return);
  EXPECT_EQ(joins, 3);
  EXPECT_TRUE(form.cmdJoin->hasFocus());
  // Had the focus moved on to Cleanup after the first join, the second Space would have checked
  // this box.
  EXPECT_FALSE(form.chkCleanup->isChecked());
  EXPECT_TRUE(Exists(folder / "fixed.iso"));

  TabTo(form.txtInput);
  EXPECT_FALSE(form.cmdJoin->isDefault());
  QTest::keyClick(form.txtInput, Qt::Key_Return);
  QTest::keyClick(form.txtOutput, Qt::Key_Return);
  EXPECT_EQ(joins, 3);
  EXPECT_TRUE(dialogs.reports.empty());
}

TEST(Program, HeadlessJoinWithCleanupAndWithoutATrack) {
  TempFolder folder;
  const fs::path in = folder.Path() / "in", out = folder.Path() / "out";
  fs::create_directories(in);
  fs::create_directories(out);
  WriteFile(in / "fixed.iso", Pattern(34816, 1));
  WriteFile(in / "track05.iso", Pattern(2048, 5));
  WriteFile(in / "header.iso", Pattern(10, 2));
  WriteFile(in / "bootfile.bin", Pattern(10, 3));
  // Drive letters as a user types them: C: is the working folder's drive.
  const std::vector<std::string> env{"BENCHKIT_DRIVE_C=" + folder.Str()};
  // chkCleanup is not set here, so the join runs with Cleanup in its starting state, checked.
  const auto run = RunProgram(TRACKWELD_EXE, {"--set", "txtInput=C:\\in", "--set", "txtOutput=C:\\out\\", "--press", "cmdJoin"}, env);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(fs::file_size(out / "fixed.iso"), static_cast<std::uintmax_t>(trackweld::kImageSize));
  // Cleanup takes fixed.iso and header.iso out of the input folder and leaves the track;
  // bootfile.bin ends up in the output folder.
  EXPECT_EQ(NamesIn(in), (std::vector<std::string>{"track05.iso"}));
  EXPECT_EQ(NamesIn(out), (std::vector<std::string>{"bootfile.bin", "fixed.iso"}));

  fs::remove(in / "track05.iso");
  // The first run removed fixed.iso, so it is written again and the track is now the one input
  // that differs.
  WriteFile(in / "fixed.iso", Pattern(34816, 1));
  const auto none = RunProgram(TRACKWELD_EXE, {"--set", "txtInput=C:\\in", "--set", "txtOutput=C:\\out\\", "--press", "cmdJoin"}, env);
  EXPECT_EQ(none.exitCode, 1);
  // The search for a track counts upwards and ends in an overflow after number 32767, which is why
  // the report names that file.
  EXPECT_NE(none.err.find("Trackweld: Run-time error '6': Overflow\nC:\\in\\track32767.iso\n"), std::string::npos) << none.err;
  // The fixed part is written before the track is looked for, so the failed run leaves just those
  // 34816 bytes in place of the full image from the first run.
  EXPECT_EQ(ReadFile(out / "fixed.iso"), Pattern(34816, 1));
}

}  // namespace
