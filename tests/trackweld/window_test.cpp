#include <gtest/gtest.h>

#include <filesystem>

#include "frmMain.h"
#include "join.h"
#include "support/file_fixtures.h"
#include "support/host.h"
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
  form.txtInput->SetText(folder.Str());
  form.txtOutput->SetText(folder / "out/");
  user.Click(form.chkCleanup);
  }
};

TEST_F(Window, JoinShowsNothingAndEnablesTheButtonAgain) {
  TempFolder folder;
  ReadyToJoinWithoutCleanup(folder);
  // Enter in a box presses nothing: the window has no default button.
  user.PressIn(form.txtInput, shell::Key::Enter);
  EXPECT_FALSE(Exists(folder / "out/fixed.iso"));
  form.cmdJoin->Press();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(dialogs.reports.empty());
  EXPECT_EQ(fs::file_size(folder / "out/fixed.iso"), static_cast<std::uintmax_t>(trackweld::kImageSize));
  EXPECT_TRUE(Exists(folder / "fixed.iso"));
  EXPECT_TRUE(form.cmdJoin->Enabled());
}

TEST_F(Window, AFailingJoinIsReportedWithJoinStillDisabledAndEndsTheTool) {
  TempFolder folder;
  form.txtInput->SetText(folder / "none");
  form.txtOutput->SetText(folder / "out/");
  form.cmdJoin->Press();
  ASSERT_TRUE(dialogs.EndedWithOneReport("Trackweld: Run-time error '76': Path not found"));
  EXPECT_TRUE(Holds(dialogs.disabledAtReport[0], "cmdJoin"));
}

// Space or Enter on the focused Join runs it, and Join has the focus again after its job, so
// a second Space joins again instead of toggling Cleanup. Enter in a box presses nothing,
// also after Join had the focus.
TEST_F(Window, JoinKeepsTheFocusAndEnterInABoxPressesNothing) {
  TempFolder folder;
  ReadyToJoinWithoutCleanup(folder);
  const auto joins = [this] { return window->Count("Enabled cmdJoin") / 2; };
  user.TabTo(form.cmdJoin);
  EXPECT_TRUE(form.cmdJoin->LooksDefault());
  user.PressIn(form.cmdJoin, shell::Key::Space);
  EXPECT_EQ(joins(), 1);
  EXPECT_TRUE(form.cmdJoin->HasFocus());
  user.PressIn(form.cmdJoin, shell::Key::Space);
  user.PressIn(form.cmdJoin, shell::Key::Enter);
  EXPECT_EQ(joins(), 3);
  EXPECT_TRUE(form.cmdJoin->HasFocus());
  EXPECT_FALSE(form.chkCleanup->Checked());
  EXPECT_TRUE(Exists(folder / "fixed.iso"));

  user.TabTo(form.txtInput);
  EXPECT_FALSE(form.cmdJoin->LooksDefault());
  user.PressIn(form.txtInput, shell::Key::Enter);
  user.PressIn(form.txtOutput, shell::Key::Enter);
  EXPECT_EQ(joins(), 3);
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
  // Drive letters as a user types them: E: is the working folder's drive.
  const MappedDrive drive('E', folder.Path());
  const auto run = RunProgram(TRACKWELD_EXE, {"--set", "txtInput=E:\\in", "--set", "txtOutput=E:\\out\\", "--press", "cmdJoin"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(fs::file_size(out / "fixed.iso"), static_cast<std::uintmax_t>(trackweld::kImageSize));
  EXPECT_EQ(NamesIn(in), (std::vector<std::string>{"track05.iso"}));
  EXPECT_EQ(NamesIn(out), (std::vector<std::string>{"bootfile.bin", "fixed.iso"}));

  fs::remove(in / "track05.iso");
  WriteFile(in / "fixed.iso", Pattern(34816, 1));
  const auto none = RunProgram(TRACKWELD_EXE, {"--set", "txtInput=E:\\in", "--set", "txtOutput=E:\\out\\", "--press", "cmdJoin"});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_NE(none.err.find("Trackweld: Run-time error '6': Overflow\nE:\\in\\track32767.iso\n"), std::string::npos) << none.err;
  EXPECT_EQ(ReadFile(out / "fixed.iso"), Pattern(34816, 1));
}

}  // namespace
