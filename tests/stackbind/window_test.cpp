/*
 * Drives the Stackbind window from both sides and compares the archives it leaves with ones the
 * fixtures build independently. The Window tests work on a form in this process: they set text,
 * press keys or click, then read the recorded messages, reports and picker calls. The Program
 * tests start the built executable with --set and --press steps and judge it by exit code, error
 * text and the files on disk. Both kinds lay out a list and its members in a temporary folder
 * first, since the archive appears beside the list under the list's name with the ending afs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "frmMain.h"
#include "shared/shell/headless.h"
#include "platform/paths.h"
#include "platform/unicode.h"
#include "shared/block_buffer.h"
#include "support/afs_fixtures.h"
#include "support/failing_files.h"
#include "support/file_fixtures.h"
#include "support/host.h"
#include "support/loaded_window.h"
#include "support/picker_wiring.h"
#include "support/locales.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// GoogleTest constructs a new fixture for each TEST_F, so focus, chosen option and recorded
// dialogs do not carry over from one test to the next. The form, user and dialogs that the tests
// use come from the base.
struct Window : LoadedWindow<stackbind::frmMain> {
  Window() : LoadedWindow("Stackbind") {}
};

// Tab goes through the controls in their order, into the option group at its chosen option
// and past the boundary box while it is disabled.
TEST_F(Window, TabFollowsTheTabOrder) {
  // The focus before the first press is recorded too, so five presses give six entries. A walk
  // begins wherever the focus stands, which is why the second one starts at the option just
  // clicked.
  const auto walk = [this] {
    std::vector<shell::Control*> visited{form.Focused()};
    for (int presses = 0; presses < 5; ++presses) {
      user.Press(shell::Key::Tab);
      visited.push_back(form.Focused());
    }
    return visited;
  };
  // With the boundary box disabled there are four stops, so the fourth press is back at txtInput
  // and the fifth at cmdBrowse.
  EXPECT_EQ(walk(), (std::vector<shell::Control*>{form.txtInput, form.cmdBrowse, form.optStandard, form.cmdCreate, form.txtInput, form.cmdBrowse}));
  user.Click(form.optCompact);
  // The enabled boundary box makes a fifth stop, so here the fifth press only just returns to the
  // start.
  EXPECT_EQ(walk(), (std::vector<shell::Control*>{form.optCompact, form.txtSize, form.cmdCreate, form.txtInput, form.cmdBrowse, form.optCompact}));
}

TEST_F(Window, CompactEnablesTheBoundaryBoxAndStandardDisablesItKeepingItsText) {
  user.Click(form.optCompact);
  EXPECT_TRUE(form.txtSize->Enabled());
  form.txtSize->SetText("4096");
  user.Click(form.optStandard);
  EXPECT_FALSE(form.txtSize->Enabled());
  EXPECT_EQ(form.txtSize->Text(), "4096");
}

TEST_F(Window, EnterWithoutAListSaysFileNotFound) {
  TempFolder folder;
  std::filesystem::create_directory(folder.Path() / "folder.als");
  WriteText(folder / ".hidden.als", "");
  // Four ways to name no usable list: no text, a folder with a list's ending, a hidden file that
  // does exist, and a name with nothing behind it. They must all end in the same message.
  for (const std::string& path : {std::string(), folder / "folder.als", folder / ".hidden.als", folder / "none.als"}) {
    // The records grow over the whole test, so both are emptied to make index 0 belong to the path
    // being tried.
    dialogs.messages.clear();
    dialogs.disabledAtMessage.clear();
    form.txtInput->SetText(path);
    user.PressIn(form.txtInput, shell::Key::Enter);
    ASSERT_EQ(dialogs.messages.size(), 1u) << path;
    EXPECT_EQ(dialogs.messages[0], (shared::Message{"File not found!", shared::MessageIcon::Error, "Stackbind", shared::MessageKind::Failure}));
    // The button is disabled while the message is up and enabled again afterwards, so a failed
    // check leaves the window ready for another try.
    EXPECT_TRUE(Holds(dialogs.disabledAtMessage[0], "cmdCreate"));
    EXPECT_TRUE(form.cmdCreate->Enabled());
  }
}

TEST_F(Window, BrowseFillsTheBoxFromAFilePickerForAlsLists) {
  ExpectPickersWired(user, dialogs, {{form.cmdBrowse, form.txtInput, "D:\\disc\\data.als", FilePicker("D:\\disc", "ALS Files (*.als)", "*.als")}});
}

// Typing a list's path, Tab to "..." and Enter opens the picker; it does not build the archive.
TEST_F(Window, EnterOrSpaceOnTheFocusedBrowseButtonOpensOnlyThePicker) {
  TempFolder folder;
  WriteFile(folder / "a.bin", Pattern(10, 1));
  WriteText(folder / "data.als", "a.bin\r\n");
  user.Type(form.txtInput, folder / "data.als");
  user.TabTo(form.cmdBrowse);
  user.PressIn(form.cmdBrowse, shell::Key::Enter);
  EXPECT_EQ(dialogs.pickerCalls.size(), 1u);
  EXPECT_TRUE(form.txtInput->HasFocus());
  EXPECT_EQ(form.txtInput->SelectedText(), form.txtInput->Text());
  // The picker moved the focus to the path box, so the button has to be reached again before Space
  // can be tried on it.
  user.TabTo(form.cmdBrowse);
  user.PressIn(form.cmdBrowse, shell::Key::Space);
  EXPECT_EQ(dialogs.pickerCalls.size(), 2u);
  // The list and its member are valid, so a build started by either key would have left this
  // archive behind.
  EXPECT_FALSE(Exists(folder / "data.afs"));
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Window, CreateKeepsTheFocusThroughItsJob) {
  TempFolder folder;
  WriteFile(folder / "a.bin", Pattern(10, 1));
  WriteText(folder / "data.als", "a.bin\r\n");
  form.txtInput->SetText(folder / "data.als");
  user.TabTo(form.cmdCreate);
  user.PressIn(form.cmdCreate, shell::Key::Space);
  EXPECT_TRUE(Exists(folder / "data.afs"));
  EXPECT_TRUE(form.cmdCreate->HasFocus());
  // The first press covers a job that succeeds; emptying the path makes the second one end in a
  // message. The focus must stay on the button both times, and the single message shows that the
  // first press gave none.
  form.txtInput->SetText("");
  user.Click(form.cmdCreate);
  EXPECT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(form.cmdCreate->HasFocus());
}

TEST_F(Window, CreateBuildsBesideTheList) {
  TempFolder folder;
  WriteFile(folder / "a.bin", Pattern(10, 1));
  WriteText(folder / "data.als", "a.bin\r\n");
  form.txtInput->SetText(folder / "*.als");  // a pattern passes the check
  form.txtInput->SetText(folder / "data.als");
  form.cmdCreate->Press();
  EXPECT_TRUE(dialogs.messages.empty());
  // No option was chosen, so this also pins Standard as the form's starting choice.
  EXPECT_EQ(ReadFile(folder / "data.afs"), MakeStandardAfs({Pattern(10, 1)}));
  EXPECT_TRUE(form.cmdCreate->Enabled());
}

// A member on another file system, where the kernel declines to copy, comes through the block
// buffer the window made: whole, byte for byte, over more than one block.
TEST_F(Window, AMemberOnAnotherFileSystemComesWholeThroughTheWindowsBlockBuffer) {
  TempFolder folder;
  OtherFileSystemFolder other;
  if (!other.IsOtherThan(folder.Path())) GTEST_SKIP() << kNoOtherFileSystem;
  // Two full blocks and 1000 bytes more: the copy needs a third, partly filled block, where stale
  // bytes from the block before would show up.
  const Bytes far = Pattern(2 * shared::kBlockSize + 1000, 4);
  WriteFile(other.Path() / "far.bin", far);
  WriteFile(folder / "near.bin", Pattern(10, 1));
  // The far member needs its full path, because plain names are looked up in the list's folder.
  WriteText(folder / "data.als", "near.bin\r\n" + platform::Utf8OfPath(other.Path() / "far.bin") + "\r\n");
  form.txtInput->SetText(folder / "data.als");
  form.cmdCreate->Press();
  EXPECT_TRUE(dialogs.reports.empty());
  // The 10-byte member is padded to 2048, so the far one is expected at 524288 + 2048 = 526336.
  EXPECT_EQ(ReadFile(folder / "data.afs"), MakeStandardAfs({Pattern(10, 1), far}));
}

TEST_F(Window, ABareListNameIsTheListInTheCurrentFolderOfItsDrive) {
  TempFolder folder;  // the folder the tool works in
  const fs::path d = folder.Path() / "d";
  fs::create_directories(d / "disc");
  // Declared after the folder it points into, so it is destroyed before that folder is.
  const MappedDrive driveD('D', d);
  // Each folder gets a working list of the same name, so a name resolved to the wrong folder would
  // still build without an error. Only the place of the archive tells the cases apart.
  for (const fs::path& where : {folder.Path(), d, d / "disc"}) {
    WriteFile(where / "a.bin", Pattern(10, 1));
    WriteText(where / "data.als", "a.bin\r\n");
  }
  // The order matters, as each step starts from the current folders the earlier ones left.
  // "D:data.als" first means the list in d; after the third step has made D:\disc current, the
  // same text means the one in d/disc.
  struct Step {
    const char* text;
    fs::path archive;
    const char* makeCurrent;  // a folder made current first, as an earlier step may have
  } steps[] = {
      {"data.als", folder.Path() / "data.afs", nullptr},
      {"D:data.als", d / "data.afs", nullptr},
      {"data.als", d / "disc" / "data.afs", "D:\\disc"},  // D is current since the last job
      {"D:data.als", d / "disc" / "data.afs", nullptr},
  };
  for (const auto& step : steps) {
    if (step.makeCurrent) platform::MakeFolderCurrent(step.makeCurrent);
    // The expected bytes are the same in every step, and the last two share one archive path, so a
    // leftover file would pass for a new one.
    fs::remove(step.archive);
    form.txtInput->SetText(step.text);
    form.cmdCreate->Press();
    EXPECT_TRUE(dialogs.messages.empty()) << step.text;
    EXPECT_TRUE(dialogs.reports.empty()) << step.text;
    EXPECT_EQ(ReadFile(step.archive), MakeStandardAfs({Pattern(10, 1)})) << step.text;
  }
}

TEST_F(Window, AFailingBuildIsReportedAndEndsTheTool) {
  TempFolder folder;
  // The list itself exists and passes the window's check; the failure comes from its member, once
  // the build is under way. It therefore arrives as a run-time error report and not as the "File
  // not found!" message.
  WriteText(folder / "data.als", "missing.bin\r\n");
  form.txtInput->SetText(folder / "data.als");
  form.cmdCreate->Press();
  ASSERT_TRUE(dialogs.EndedWithOneReport("Stackbind: Run-time error '53': File not found"));
  EXPECT_TRUE(Holds(dialogs.disabledAtReport[0], "cmdCreate"));
}

TEST(Program, HeadlessCompactBuild) {
  TempFolder folder;
  WriteFile(folder / "a.bin", Pattern(5000, 1));
  WriteFile(folder / "b.bin", Pattern(10, 2));
  WriteText(folder / "list.als", "a.bin\r\nb.bin\r\n");
  // As a script on a machine without a display runs it: no platform named, no display.
  const auto run = RunProgram(STACKBIND_EXE,
                              {"--set", "txtInput=" + (folder / "list.als"), "--set", "optCompact=1", "--set", "txtSize=4096", "--press",
                               "cmdCreate"},
                              {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY="});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // Two entries need 8 + 8 * 2 = 24 bytes of header and table, so data starts at 4096. The first
  // member's 5000 bytes are padded to 8192, which puts the second at 12288 and the end at 16384.
  EXPECT_EQ(ReadFile(folder / "list.afs"), MakeCompactAfs({Pattern(5000, 1), Pattern(10, 2)}, 4096));

  // Without a path the window's own check fails. Its message goes to the error stream, and the
  // exit code differs from the 1 of a build that fails.
  const auto missing = RunProgram(STACKBIND_EXE, {"--press", "cmdCreate"});
  EXPECT_EQ(missing.exitCode, shell::kExitFailureShown);
  EXPECT_EQ(missing.err, "Stackbind: File not found!\n");

  WriteText(folder / "bad.als", "nothing.bin\r\n");
  const auto failing = RunProgram(STACKBIND_EXE, {"--set", "txtInput=" + (folder / "bad.als"), "--press", "cmdCreate"});
  EXPECT_EQ(failing.exitCode, 1);
  EXPECT_NE(failing.err.find("Stackbind: Run-time error '53': File not found"), std::string::npos) << failing.err;

  // A bare name is the list in the folder the tool was started in; D:name in drive D's.
  WriteText(folder / "bare.als", "a.bin\r\n");
  const auto bare = RunProgram(STACKBIND_EXE, {"--set", "txtInput=bare.als", "--press", "cmdCreate"});
  EXPECT_EQ(bare.exitCode, 0) << bare.err;
  EXPECT_EQ(bare.err, "");
  EXPECT_EQ(ReadFile(folder / "bare.afs"), MakeStandardAfs({Pattern(5000, 1)}));
  std::filesystem::create_directory(folder.Path() / "d");
  // The member differs from the one used above, so an archive made from another folder's list
  // could not match.
  WriteFile(folder / "d/c.bin", Pattern(7, 3));
  WriteText(folder / "d/drive.als", "c.bin\r\n");
  const MappedDrive driveD('D', folder.Path() / "d");
  const auto drive = RunProgram(STACKBIND_EXE, {"--set", "txtInput=D:drive.als", "--press", "cmdCreate"});
  EXPECT_EQ(drive.exitCode, 0) << drive.err;
  EXPECT_EQ(drive.err, "");
  EXPECT_EQ(ReadFile(folder / "d/drive.afs"), MakeStandardAfs({Pattern(7, 3)}));

  // An unknown control name counts as a mistake in the options, with an exit code of its own.
  const auto typo = RunProgram(STACKBIND_EXE, {"--press", "cmdMake"});
  EXPECT_EQ(typo.exitCode, shell::kExitMistakeInOptions);
}

// A script does only what a user could: nothing runs after a step a user could not take.
TEST(Program, StepsAUserCouldNotTakeRunNothing) {
  TempFolder folder;
  WriteFile(folder / "a.bin", Pattern(5000, 1));
  WriteText(folder / "list.als", "a.bin\r\n");
  const std::string list = "txtInput=" + (folder / "list.als");
  // Each row holds a valid list and a press of Create, so only the mistake keeps the archive from
  // appearing. Where the mistake comes after the press, the missing archive shows that the steps
  // are checked before the first one runs.
  const std::vector<std::vector<std::string>> mistakes{
      {"--set", list, "--set", "txtSize=4096", "--press", "cmdCreate"},     // the boundary box is disabled for Standard
      {"--set", list, "--set", "optStandard=0", "--press", "cmdCreate"},    // an option is cleared only by choosing another
      {"--set", list, "--press", "cmdCreate", "--set", "optCompact=2"},     // found before the first step runs
      {"--set", list, "--press", "cmdCreate", "--set", "=2048"},
      {"--set", list, "--press", "cmdCreate", "--press", ""},
      {folder / "list.als", "--press", "cmdCreate"},                       // a path opens the window, never beside a step
      {"--set", list, "--press", "cmdCreate", folder / "list.als"},
  };
  for (const auto& args : mistakes) {
    const auto run = RunProgram(STACKBIND_EXE, args);
    EXPECT_EQ(run.exitCode, shell::kExitMistakeInOptions) << run.err;
    EXPECT_FALSE(Exists(folder / "list.afs")) << run.err;
  }
  // Chosen first, Compact enables the box, as for a user.
  const auto compact = RunProgram(STACKBIND_EXE, {"--set", list, "--set", "optCompact=1", "--set", "txtSize=4096", "--press", "cmdCreate"});
  EXPECT_EQ(compact.exitCode, 0) << compact.err;
  EXPECT_EQ(ReadFile(folder / "list.afs"), MakeCompactAfs({Pattern(5000, 1)}, 4096));
}

TEST(Program, TheBoundaryReadsTheSameInEveryLocale) {
  if (const char* why = WhyNoCommaLocaleForPrograms()) GTEST_SKIP() << why;
  TempFolder folder;
  WriteFile(folder / "a.bin", Pattern(5000, 1));
  WriteFile(folder / "b.bin", Pattern(10, 2));
  WriteText(folder / "list.als", "a.bin\r\nb.bin\r\n");
  for (const char* locale : {kPointLocale, kCommaLocale}) {
    const auto run = RunProgram(STACKBIND_EXE, {"--set", "txtInput=" + (folder / "list.als"), "--set", "optCompact=1", "--set",
                                                "txtSize=2049.5", "--press", "cmdCreate"},
                                LocaleEnvironment(locale));
    // Checked before the bytes, because the second run finds the first one's archive in place.
    EXPECT_EQ(run.exitCode, 0) << locale << run.err;
    // 2049.5 rounds to 2050 (halves to even) wherever the user lives.
    EXPECT_EQ(ReadFile(folder / "list.afs"), MakeCompactAfs({Pattern(5000, 1), Pattern(10, 2)}, 2050)) << locale;
  }
}

TEST(Program, AFullDiskIsReportedNotPassedOffAsSuccess) {
  // A limit on file size plays the part of the full disk, so the test is skipped on hosts that
  // have none.
  if (!FileSizeLimits()) GTEST_SKIP() << kNoFileSizeLimits;
  TempFolder folder;
  WriteFile(folder / "big.bin", Pattern(200000, 1));
  WriteText(folder / "list.als", "big.bin\r\n");
  // A standard archive's data begins at 524288, far past the limit of 100000 bytes, so the build
  // cannot finish.
  const auto run = RunWithFileSizeLimit(STACKBIND_EXE, {"--set", "txtInput=" + (folder / "list.als"), "--press", "cmdCreate"}, 100000);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Stackbind: Run-time error '61': Disk full"), std::string::npos) << run.err;
  // The header and table are written last, so a cut archive is never mistaken for a whole one.
  const Bytes partial = ReadFile(folder / "list.afs");
  // These 16 bytes hold the AFS mark, the entry count, and the first entry's offset and length.
  EXPECT_TRUE(std::all_of(partial.begin(), partial.begin() + 16, [](std::uint8_t b) { return b == 0; }));
}

}  // namespace
