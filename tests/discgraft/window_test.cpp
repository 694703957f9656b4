#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cstdlib>

#include "frmMain.h"
#include "iso_fixtures.h"
#include "support/caption_fit.h"
#include "support/file_fixtures.h"
#include "support/loaded_window.h"
#include "support/locales.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

using namespace discgraft_testing;
using namespace testing_support;
using shared::Message;
using shared::MessageIcon;

// The two dates must differ: the folder dates test tells a patched record from an untouched one
// only by whether its date equals the source's.
const auto kSourceTime = std::chrono::sys_days{std::chrono::year{2001} / 2 / 3};
const auto kDestTime = std::chrono::sys_days{std::chrono::year{2011} / 12 / 13};

// source.iso and dest.iso in the folder that stands for drive D, made from trees of different
// dates.
void MakeImagesOnDriveD(const TempFolder& driveD) {
  // The trees stay beside the images. A later step builds a second image from source-tree and also
  // uses that folder as a drive D without a list file.
  MakeTree(driveD.Path() / "source-tree", kSourceTime);
  MakeTree(driveD.Path() / "dest-tree", kDestTime);
  MakeIso(driveD.Path() / "source-tree", driveD / "source.iso");
  MakeIso(driveD.Path() / "dest-tree", driveD / "dest.iso");
}

// Drive D is a fresh folder for each test; the images and list files live there.
struct DiscgraftWindow : LoadedWindow<discgraft::frmMain> {
  DiscgraftWindow() : LoadedWindow("Discgraft") {}
  // The variable is set before the base set-up, so whatever that does already finds drive D in the
  // temp folder. The final 1 replaces a value inherited from the environment.
  void SetUp() override {
    ::setenv("BENCHKIT_DRIVE_D", driveD.Str().c_str(), 1);
    LoadedWindow::SetUp();
  }
  // The variable belongs to the whole process, so without this a later test would inherit the path
  // of this test's folder.
  void TearDown() override { ::unsetenv("BENCHKIT_DRIVE_D"); }

  void MakeImages() { MakeImagesOnDriveD(driveD); }
  // Only fills in the two boxes and makes no files, so a test can put its own bytes under the same
  // names.
  void UseImages() {
    form.txtSource->setText("D:\\source.iso");
    form.txtDest->setText("D:\\dest.iso");
  }
  // The message for a file that the checks before a job do not find. It has no icon and the tool's
  // name as title, while messages from inside a job have the Error icon and the title "Error".
  static Message Missing(const std::string& path) { return {path + " not found!", MessageIcon::None, "Discgraft", shared::MessageKind::Failure}; }

  TempFolder driveD;
};

TEST_F(DiscgraftWindow, OpensWithFileDatesChosen) {
  EXPECT_EQ(form.windowTitle(), "Discgraft");
  EXPECT_EQ(form.size(), QSize(249, 153));
  EXPECT_TRUE(form.optDates->isChecked());
  EXPECT_TRUE(form.txtSource->isEnabled());
  EXPECT_FALSE(form.txtExt->isEnabled());
  EXPECT_FALSE(form.txtTrim->isEnabled());
  EXPECT_EQ(form.CurrentListPath(), "D:\\files.txt");
  EXPECT_EQ(form.txtSource->text(), "C:\\track03.iso");
  EXPECT_EQ(form.txtDest->text(), "D:\\data.iso");
  EXPECT_EQ(form.Label1->text(), "Source ISO");
  EXPECT_EQ(form.Label2->text(), "Destination ISO");
  EXPECT_EQ(form.Label3->text(), "New Extension");
  EXPECT_EQ(form.cmdPatch->text(), "Patch");
  EXPECT_TRUE(form.cmdPatch->isDefault());
  QStringList order;
  // The names are gathered first and compared in one go, so a failure prints the whole order and
  // not just the first control out of place.
  for (QWidget* control : form.ControlsInTabOrder()) {
    order << control->objectName();
    EXPECT_TRUE(control->toolTip().isEmpty());
  }
  EXPECT_EQ(order, QStringList({"txtSource", "txtDest", "txtExt", "txtTrim", "optDates", "optDirDates", "optVolume", "optLBA", "cmdPatch"}));
}

TEST_F(DiscgraftWindow, EveryCaptionShowsWhole) { ExpectCaptionsFit(form); }

// Enter on an option button presses Patch, the default button; Patch keeps the focus through
// its job, so Space presses it again.
TEST_F(DiscgraftWindow, EnterOnAnOptionPressesPatchWhichKeepsTheFocus) {
  MakeImages();
  UseImages();
  // An empty list passes the check for the file but names no record, so the job runs to its end
  // without a message.
  WriteText(driveD / "lba.txt", "");
  QTest::mouseClick(form.optLBA, Qt::LeftButton);
  QTest::keyClick(form.optLBA, Qt::Key_Return);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(form.optLBA->hasFocus());
  TabTo(form.cmdPatch);
  QTest::keyClick(form.cmdPatch, Qt::Key_Space);
  EXPECT_TRUE(form.cmdPatch->hasFocus());
  // With the empty list a press leaves no trace. Taking the list away makes the next one answer
  // with a message, which proves that Space really pressed the button.
  std::filesystem::remove(driveD.Path() / "lba.txt");
  QTest::keyClick(form.cmdPatch, Qt::Key_Space);
  EXPECT_EQ(dialogs.messages, std::vector<Message>{Missing("D:\\lba.txt")});
  EXPECT_TRUE(form.cmdPatch->hasFocus());
}

TEST_F(DiscgraftWindow, TextBoxesSelectNothingWhenTheyGetTheFocus) {
  EXPECT_TRUE(form.txtSource->hasFocus());
  EXPECT_FALSE(form.txtSource->hasSelectedText());
  QTest::keyClick(form.txtSource, Qt::Key_Tab);
  EXPECT_TRUE(form.txtDest->hasFocus());
  EXPECT_FALSE(form.txtDest->hasSelectedText());
  QTest::keyClick(form.txtDest, Qt::Key_Backtab);
  EXPECT_TRUE(form.txtSource->hasFocus());
  EXPECT_FALSE(form.txtSource->hasSelectedText());
  // The typed letter lands after the old path. Had the focus selected the text, the letter would
  // have replaced it and left just "X".
  QTest::keyClicks(form.txtSource, "X");
  EXPECT_EQ(form.txtSource->text(), "C:\\track03.isoX");
}

// "File Dates" is chosen at the start, so it comes last here; that way each click really changes
// the choice.
TEST_F(DiscgraftWindow, OptionsSetTheUsableBoxesAndTheListFile) {
  struct Case {
    QRadioButton* option;
    bool source;
    std::string list;
  } cases[] = {
      {form.optLBA, false, "D:\\lba.txt"},
      {form.optVolume, true, ""},
      {form.optDirDates, true, "D:\\folders.txt"},
      {form.optDates, true, "D:\\files.txt"},
  };
  // Set while the box is still disabled; the loop then checks that no change of option clears it.
  form.txtExt->setText("SFA");
  for (const auto& c : cases) {
    QTest::mouseClick(c.option, Qt::LeftButton);
    EXPECT_TRUE(c.option->isChecked());
    EXPECT_EQ(form.txtSource->isEnabled(), c.source) << c.list;
    // The extension and trim boxes are usable exactly when the source box is not, so one flag per
    // case covers all three.
    EXPECT_EQ(form.txtExt->isEnabled(), !c.source) << c.list;
    EXPECT_EQ(form.txtTrim->isEnabled(), !c.source) << c.list;
    EXPECT_EQ(form.CurrentListPath(), c.list);
    EXPECT_EQ(form.txtExt->text(), "SFA");
  }
}

TEST_F(DiscgraftWindow, PatchChecksTheListThenTheDestinationThenTheSource) {
  form.txtSource->setText("D:\\source.iso");
  form.txtDest->setText("D:\\dest.iso");
  // Enter in the destination box presses the default button. Clearing first means the returned
  // copy holds the messages of this press alone, and the button must be usable again after each
  // one.
  auto press = [&] {
    dialogs.messages.clear();
    QTest::keyClick(form.txtDest, Qt::Key_Return);
    EXPECT_TRUE(form.cmdPatch->isEnabled());
    return dialogs.messages;
  };
  using Messages = std::vector<Message>;
  EXPECT_EQ(press(), Messages{Missing("D:\\files.txt")});  // though both images are missing too
  // Each step below repairs just the fault reported before it, so the next message shows which
  // check comes next.
  WriteText(driveD / "files.txt", "");
  EXPECT_EQ(press(), Messages{Missing("D:\\dest.iso")});
  std::filesystem::create_directory(driveD.Path() / "dest.iso");  // a folder is no file
  EXPECT_EQ(press(), Messages{Missing("D:\\dest.iso")});
  std::filesystem::remove(driveD.Path() / "dest.iso");
  MakeImages();
  std::filesystem::remove(driveD.Path() / "source.iso");
  EXPECT_EQ(press(), Messages{Missing("D:\\source.iso")});

  // "LBA / Size" needs no source; "Volume Desc" needs no list but a source.
  form.optLBA->click();
  EXPECT_EQ(press(), Messages{Missing("D:\\lba.txt")});
  WriteText(driveD / "lba.txt", "");
  // source.iso is still missing here, so silence shows that this mode does not look for it.
  EXPECT_EQ(press(), Messages{});
  form.optVolume->click();
  EXPECT_EQ(press(), Messages{Missing("D:\\source.iso")});
  form.txtSource->setText("");
  EXPECT_EQ(press(), Messages{Missing("")});
  // Spelled out because Missing builds its text from the path; an empty box gives a message that
  // starts with the space.
  EXPECT_EQ(dialogs.messages[0].text, " not found!");
}

TEST_F(DiscgraftWindow, LbaMovesTheExtentAndEnablesPatchAgain) {
  MakeImages();
  UseImages();
  // With a trim of 3 and the extension SFA, MUSIC.ADX becomes MUSIC.SFA, which the image has, and
  // GONE.ADX becomes GONE.SFA, which it lacks. The message names the new name, not the listed one.
  WriteText(driveD / "lba.txt", "MUSIC.ADX\r\nGONE.ADX\r\n");
  form.optLBA->click();
  form.txtTrim->setText("3");
  form.txtExt->setText("SFA");
  std::filesystem::remove(driveD.Path() / "source.iso");
  form.cmdPatch->click();
  EXPECT_EQ(dialogs.messages, (std::vector<Message>{{"No entry for GONE.SFA found!", MessageIcon::Error, "Error", shared::MessageKind::Failure}}));
  // Fatal on a wrong size, because the next line reads the first element. The button is disabled
  // while the job shows its message and enabled once the job is over.
  ASSERT_EQ(dialogs.disabledAtMessage.size(), 1u);
  EXPECT_TRUE(dialogs.disabledAtMessage[0].contains("cmdPatch"));
  EXPECT_TRUE(form.cmdPatch->isEnabled());
  EXPECT_FALSE(dialogs.endedWith);
  EXPECT_EQ(ExtractFile(driveD.Path() / "dest.iso", "/MUSIC.SFA;1"), "adx stream data, long enough to tell apart from the sfa one");
}

TEST_F(DiscgraftWindow, AnImageWithoutRootEndsTheToolWithPatchStillDisabled) {
  WriteText(driveD / "files.txt", "A\r\n");
  // Sector 20 starts at byte 20 x 2048 = 40960, so 100000 zero bytes reach well past it: the root
  // is absent, not cut off by the end of the file.
  WriteFile(driveD / "source.iso", Bytes(100000, 0));
  WriteFile(driveD / "dest.iso", Bytes(100000, 0));
  UseImages();
  form.cmdPatch->click();
  EXPECT_EQ(dialogs.messages, (std::vector<Message>{{"CDFS not found!", MessageIcon::Error, "Error"}}));
  // Unlike a missing entry, which lets the job finish, this message is followed by the end of the
  // tool with code 1, and the button is never enabled again.
  EXPECT_EQ(dialogs.endedWith, 1);
  EXPECT_FALSE(form.cmdPatch->isEnabled());
}

TEST_F(DiscgraftWindow, AFailingJobIsReportedAndEndsTheTool) {
  MakeImages();
  UseImages();
  WriteText(driveD / "lba.txt", "README\r\n");
  form.optLBA->click();
  // README has 6 characters, so 99 cannot be taken off; the job throws instead of showing a
  // message of its own.
  form.txtTrim->setText("99");
  form.cmdPatch->click();
  ASSERT_TRUE(dialogs.EndedWithOneReport("Discgraft: Run-time error '5'"));
  EXPECT_TRUE(dialogs.disabledAtReport[0].contains("cmdPatch"));
}

TEST(DiscgraftProgram, HeadlessFolderDatesAndAnImageWithoutRoot) {
  TempFolder driveD;
  MakeImagesOnDriveD(driveD);
  WriteText(driveD / "folders.txt", "OTHER\r\nSUB\r\nDEEP\r\nNONE\r\n");
  const std::vector<std::string> env{"BENCHKIT_DRIVE_D=" + driveD.Str()};
  const std::vector<std::string> images{"--set", "txtSource=D:\\source.iso", "--set", "txtDest=D:\\dest.iso"};

  auto args = images;
  // The same arguments serve all three runs below; only the files on drive D or the folder it
  // stands for change.
  args.insert(args.end(), {"--set", "optDirDates=1", "--press", "cmdPatch"});
  const auto run = RunProgram(DISCGRAFT_EXE, args, env);
  EXPECT_EQ(run.exitCode, 3) << run.err;  // every step ran, but an entry was not found
  // Without a window a message goes to the error stream as its title, a colon and its text.
  EXPECT_EQ(run.err, "Error: No entry for NONE found!\n");
  // Every directory entry now shows the source's date; every file keeps its own.
  const auto source = IsoInfoDates(driveD / "source.iso"), dest = IsoInfoDates(driveD / "dest.iso");
  // The comparison works both ways: a directory left with its old date fails, and so does a file
  // that took the source's.
  for (const auto& [path, date] : dest) {
    const bool directory = path.ends_with("/.") || path.ends_with("/..") || path == "/OTHER" || path == "/SUB" || path == "/SUB/DEEP";
    EXPECT_EQ(date == source.at(path), directory) << path;
  }

  // An image made by xorriso has its root in sector 18: the tool ends after the message.
  MakeXorrisoIso(driveD.Path() / "source-tree", driveD / "source.iso");
  const Bytes before = ReadFile(driveD / "dest.iso");
  const auto ended = RunProgram(DISCGRAFT_EXE, args, env);
  EXPECT_EQ(ended.exitCode, 1);
  EXPECT_EQ(ended.err, "Error: CDFS not found!\n");
  EXPECT_EQ(ReadFile(driveD / "dest.iso"), before);

  // The list file is looked for on drive D.
  const auto noList = RunProgram(DISCGRAFT_EXE, args, {"BENCHKIT_DRIVE_D=" + (driveD / "source-tree")});
  EXPECT_EQ(noList.exitCode, 3);
  EXPECT_EQ(noList.err, "Discgraft: D:\\folders.txt not found!\n");
}

// A script does only what a user could: clearing "File Dates" must not run "Volume Desc",
// and the source box is disabled in "LBA / Size".
TEST(DiscgraftProgram, StepsAUserCouldNotTakeRunNothing) {
  TempFolder driveD;
  MakeImagesOnDriveD(driveD);
  WriteText(driveD / "files.txt", "README\r\n");
  // Both list files and both images exist, so nothing but the impossible step can stop a run. An
  // empty lba.txt would change nothing even if the job ran, so in the second case the exit code
  // carries the proof.
  WriteText(driveD / "lba.txt", "");
  const Bytes before = ReadFile(driveD / "dest.iso");
  const std::vector<std::string> env{"BENCHKIT_DRIVE_D=" + driveD.Str()};
  const std::vector<std::vector<std::string>> mistakes{
      {"--set", "txtSource=D:\\source.iso", "--set", "txtDest=D:\\dest.iso", "--set", "optDates=0", "--press", "cmdPatch"},
      {"--set", "txtDest=D:\\dest.iso", "--set", "optLBA=1", "--set", "txtSource=D:\\source.iso", "--press", "cmdPatch"},
  };
  for (const auto& args : mistakes) {
    const auto run = RunProgram(DISCGRAFT_EXE, args, env);
    // Code 2 marks a step that could not be taken, apart from 3 for a reported failure and 1 for a
    // tool that ended itself.
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_EQ(ReadFile(driveD / "dest.iso"), before);
  }
}

TEST(DiscgraftProgram, TheTrimCountReadsTheSameInEveryLocale) {
  if (!LocaleAvailable(kCommaLocale)) GTEST_SKIP() << kCommaLocale << " is not installed (scripts/setup.sh --test makes it)";
  TempFolder driveD;
  MakeTree(driveD.Path() / "dest-tree", kDestTime);
  MakeIso(driveD.Path() / "dest-tree", driveD / "dest.iso");
  WriteText(driveD / "lba.txt", "MUSIC.ADX\r\n");
  const Bytes before = ReadFile(driveD / "dest.iso");
  // "2.5" keeps 6.5 of MUSIC.ADX's 9 characters, 6 halves to even: MUSIC. + SFA.
  Bytes moved = before;
  const auto offsets = RecordOffsets(before);
  // The 16 bytes are the record's extent and data length, each stored as a 32-bit number in both
  // byte orders.
  std::copy_n(before.begin() + static_cast<std::ptrdiff_t>(offsets.at("/MUSIC.ADX") + kRecordExtent), 16,
              moved.begin() + static_cast<std::ptrdiff_t>(offsets.at("/MUSIC.SFA") + kRecordExtent));
  for (const char* locale : {kPointLocale, kCommaLocale}) {
    // Restored before each run, or the second locale could pass on the first one's result.
    WriteFile(driveD / "dest.iso", before);
    const auto run = RunProgram(DISCGRAFT_EXE,
                                {"--set", "optLBA=1", "--set", "txtDest=D:\\dest.iso", "--set", "txtTrim=2.5", "--set", "txtExt=SFA",
                                 "--press", "cmdPatch"},
                                {"BENCHKIT_DRIVE_D=" + driveD.Str(), std::string("LC_ALL=") + locale});
    // If the comma locale stopped reading at the point, the trim would be 2 and the job would look
    // for MUSIC.ASFA, report it missing and leave the image unmoved.
    EXPECT_EQ(run.exitCode, 0) << locale << run.err;
    EXPECT_EQ(run.err, "") << locale;
    EXPECT_EQ(ReadFile(driveD / "dest.iso"), moved) << locale;
  }
}

}  // namespace
