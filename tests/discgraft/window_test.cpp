/*
 * Checks the Discgraft window, and the program run as a script, by the steps a user takes. The
 * window tests share a fixture that maps drive D to a fresh folder, so typed paths reach the
 * images and list files made there; they work the controls, then read the messages and button
 * states that dialogs recorded. The program tests start the executable with --set and --press
 * steps and judge it by exit code, error output and the bytes or dates left in dest.iso. Tests
 * that build images skip on Windows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "frmMain.h"
#include "shared/shell/headless.h"
#include "iso_fixtures.h"
#include "support/file_fixtures.h"
#include "support/host.h"
#include "support/loaded_window.h"
#include "support/locales.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

using namespace discgraft_testing;
using namespace testing_support;
using shared::Message;
using shared::MessageIcon;

// The two dates must differ: the folder dates test tells a copied date from a kept one by
// comparing the listings of both images.
const auto kSourceTime = std::chrono::sys_days{std::chrono::year{2001} / 2 / 3};
const auto kDestTime = std::chrono::sys_days{std::chrono::year{2011} / 12 / 13};

// source.iso and dest.iso in the folder that stands for drive D, made from trees of different
// dates.
void MakeImagesOnDriveD(const TempFolder& driveD) {
  // The trees stay beside the images, because the headless test later builds a second image from
  // source-tree and also maps drive D to it.
  MakeTree(driveD.Path() / "source-tree", kSourceTime);
  MakeTree(driveD.Path() / "dest-tree", kDestTime);
  MakeIso(driveD.Path() / "source-tree", driveD / "source.iso");
  MakeIso(driveD.Path() / "dest-tree", driveD / "dest.iso");
}

// Drive D is a fresh folder for each test; the images and list files live there.
struct DiscgraftWindow : LoadedWindow<discgraft::frmMain> {
  DiscgraftWindow() : LoadedWindow("Discgraft") {}

  void MakeImages() { MakeImagesOnDriveD(driveD); }
  // Only answers the question; GTEST_SKIP returns from the function it stands in, so each test has
  // to call it in its own body.
  bool NoImages() const { return HostIsWindows(); }
  void UseImages() {
    form.txtSource->SetText("D:\\source.iso");
    form.txtDest->SetText("D:\\dest.iso");
  }
  static Message Missing(const std::string& path) { return {path + " not found!", MessageIcon::None, "Discgraft", shared::MessageKind::Failure}; }

  // Declared before drive, whose initializer reads its path; members are destroyed in reverse
  // order, so the mapping ends before the folder goes.
  TempFolder driveD;
  MappedDrive drive{'D', driveD.Path()};
};

// The window's table is checked in tests/kit/window_tables_test.cpp; File Dates, chosen at
// opening, works on its list.
TEST_F(DiscgraftWindow, OpensWithFileDatesOnItsList) { EXPECT_EQ(form.CurrentListPath(), "D:\\files.txt"); }

// Enter on an option button presses Patch, the default button; Patch keeps the focus through
// its job, so Space presses it again.
TEST_F(DiscgraftWindow, EnterOnAnOptionPressesPatchWhichKeepsTheFocus) {
  if (NoImages()) GTEST_SKIP() << kImageToolsAreLinuxPrograms;
  MakeImages();
  UseImages();
  // An empty list passes the check for the file and gives the job no entries, so a press of Patch
  // raises no message.
  WriteText(driveD / "lba.txt", "");
  user.Click(form.optLBA);
  user.PressIn(form.optLBA, shell::Key::Enter);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(form.optLBA->HasFocus());
  user.TabTo(form.cmdPatch);
  user.PressIn(form.cmdPatch, shell::Key::Space);
  EXPECT_TRUE(form.cmdPatch->HasFocus());
  // With the list gone, the next press must raise a message, which proves that Space reached Patch
  // without another Tab or click.
  std::filesystem::remove(driveD.Path() / "lba.txt");
  user.PressIn(form.cmdPatch, shell::Key::Space);
  EXPECT_EQ(dialogs.messages, std::vector<Message>{Missing("D:\\lba.txt")});
  EXPECT_TRUE(form.cmdPatch->HasFocus());
}

TEST_F(DiscgraftWindow, TextBoxesSelectNothingWhenTheyGetTheFocus) {
  // The caret stays behind the text, so what the user types goes at its end.
  const shell::TextSelection atEnd{14, 14};
  EXPECT_TRUE(form.txtSource->HasFocus());
  // The test sets no text, so the 14 depends on the text the box opens with and changes along with
  // it.
  EXPECT_EQ(form.txtSource->Selection(), atEnd);
  user.Press(shell::Key::Tab);
  EXPECT_TRUE(form.txtDest->HasFocus());
  EXPECT_EQ(form.txtDest->Selection().Length(), 0);
  user.Press(shell::Key::BackTab);
  EXPECT_TRUE(form.txtSource->HasFocus());
  EXPECT_EQ(form.txtSource->Selection(), atEnd);
}

TEST_F(DiscgraftWindow, OptionsSetTheUsableBoxesAndTheListFile) {
  struct Case {
    shell::OptionButton* option;
    // True when the source box is usable; the trim and extension boxes are expected in the
    // opposite state.
    bool source;
    std::string list;
  } cases[] = {
      {form.optLBA, false, "D:\\lba.txt"},
      {form.optVolume, true, ""},
      {form.optDirDates, true, "D:\\folders.txt"},
      {form.optDates, true, "D:\\files.txt"},
  };
  // Set once before the loop, so the check in each turn shows that enabling or disabling the box
  // leaves its text alone.
  form.txtExt->SetText("SFA");
  // The window opens on File Dates, so that option comes last; each click then really changes the
  // choice.
  for (const auto& c : cases) {
    user.Click(c.option);
    EXPECT_TRUE(c.option->Checked());
    EXPECT_EQ(form.txtSource->Enabled(), c.source) << c.list;
    EXPECT_EQ(form.txtExt->Enabled(), !c.source) << c.list;
    EXPECT_EQ(form.txtTrim->Enabled(), !c.source) << c.list;
    EXPECT_EQ(form.CurrentListPath(), c.list);
    EXPECT_EQ(form.txtExt->Text(), "SFA");
  }
}

TEST_F(DiscgraftWindow, PatchChecksTheListThenTheDestinationThenTheSource) {
  if (NoImages()) GTEST_SKIP() << kImageToolsAreLinuxPrograms;
  form.txtSource->SetText("D:\\source.iso");
  form.txtDest->SetText("D:\\dest.iso");
  // Clears the old messages first and returns a copy, so each result holds what this one press
  // raised. Enter in the text box reaches Patch as the default button.
  auto press = [&] {
    dialogs.messages.clear();
    user.PressIn(form.txtDest, shell::Key::Enter);
    EXPECT_TRUE(form.cmdPatch->Enabled());
    return dialogs.messages;
  };
  using Messages = std::vector<Message>;
  EXPECT_EQ(press(), Messages{Missing("D:\\files.txt")});  // though both images are missing too
  WriteText(driveD / "files.txt", "");
  EXPECT_EQ(press(), Messages{Missing("D:\\dest.iso")});
  std::filesystem::create_directory(driveD.Path() / "dest.iso");  // a folder is no file
  EXPECT_EQ(press(), Messages{Missing("D:\\dest.iso")});
  // The folder has to go before MakeImages, which writes an image under the same name.
  std::filesystem::remove(driveD.Path() / "dest.iso");
  MakeImages();
  std::filesystem::remove(driveD.Path() / "source.iso");
  EXPECT_EQ(press(), Messages{Missing("D:\\source.iso")});

  // "LBA / Size" needs no source; "Volume Desc" needs no list but a source.
  form.optLBA->Choose();
  EXPECT_EQ(press(), Messages{Missing("D:\\lba.txt")});
  WriteText(driveD / "lba.txt", "");
  // source.iso is still missing here, so the lack of a message shows that this option does not
  // look for it.
  EXPECT_EQ(press(), Messages{});
  form.optVolume->Choose();
  EXPECT_EQ(press(), Messages{Missing("D:\\source.iso")});
  form.txtSource->SetText("");
  EXPECT_EQ(press(), Messages{Missing("")});
  EXPECT_EQ(dialogs.messages[0].text, " not found!");
}

TEST_F(DiscgraftWindow, LbaMovesTheExtentAndEnablesPatchAgain) {
  if (NoImages()) GTEST_SKIP() << kImageToolsAreLinuxPrograms;
  MakeImages();
  UseImages();
  WriteText(driveD / "lba.txt", "MUSIC.ADX\r\nGONE.ADX\r\n");
  form.optLBA->Choose();
  // Trimming 3 characters and adding SFA turns MUSIC.ADX into MUSIC.SFA and GONE.ADX into
  // GONE.SFA, the name in the expected message.
  form.txtTrim->SetText("3");
  form.txtExt->SetText("SFA");
  std::filesystem::remove(driveD.Path() / "source.iso");
  form.cmdPatch->Press();
  EXPECT_EQ(dialogs.messages, (std::vector<Message>{{"No entry for GONE.SFA found!", MessageIcon::Error, "Error", shared::MessageKind::Failure}}));
  // Stops the test here unless there is exactly one record, since the next line reads element 0.
  ASSERT_EQ(dialogs.disabledAtMessage.size(), 1u);
  EXPECT_TRUE(Holds(dialogs.disabledAtMessage[0], "cmdPatch"));
  EXPECT_TRUE(form.cmdPatch->Enabled());
  EXPECT_FALSE(dialogs.endedWith);
  // The entry MUSIC.SFA now leads to the data of MUSIC.ADX, and the failure on the second list
  // line has not undone the first.
  EXPECT_EQ(ExtractFile(driveD.Path() / "dest.iso", "/MUSIC.SFA;1"), "adx stream data, long enough to tell apart from the sfa one");
}

TEST_F(DiscgraftWindow, AnImageWithoutRootEndsTheToolWithPatchStillDisabled) {
  WriteText(driveD / "files.txt", "A\r\n");
  // Written by hand without the image tools, so this test runs on Windows too. 100000 bytes reach
  // past sector 16 of 2048 bytes, where ISO 9660 volume descriptors start, so that area exists but
  // holds zeros.
  WriteFile(driveD / "source.iso", Bytes(100000, 0));
  WriteFile(driveD / "dest.iso", Bytes(100000, 0));
  UseImages();
  form.cmdPatch->Press();
  EXPECT_EQ(dialogs.messages, (std::vector<Message>{{"CDFS not found!", MessageIcon::Error, "Error"}}));
  EXPECT_EQ(dialogs.endedWith, 1);
  EXPECT_FALSE(form.cmdPatch->Enabled());
}

TEST_F(DiscgraftWindow, AFailingJobIsReportedAndEndsTheTool) {
  if (NoImages()) GTEST_SKIP() << kImageToolsAreLinuxPrograms;
  MakeImages();
  UseImages();
  WriteText(driveD / "lba.txt", "README\r\n");
  form.optLBA->Choose();
  // README has 6 characters, so trimming 99 would leave 6 - 99 = -93, a length that ends the job
  // with the run-time error.
  form.txtTrim->SetText("99");
  form.cmdPatch->Press();
  ASSERT_TRUE(dialogs.EndedWithOneReport("Discgraft: Run-time error '5'"));
  EXPECT_TRUE(Holds(dialogs.disabledAtReport[0], "cmdPatch"));
}

TEST(DiscgraftProgram, HeadlessFolderDatesAndAnImageWithoutRoot) {
  if (HostIsWindows()) GTEST_SKIP() << kImageToolsAreLinuxPrograms;
  TempFolder driveD;
  MakeImagesOnDriveD(driveD);
  // DEEP lies inside SUB but is listed by its bare name. NONE matches nothing and stands last, so
  // the three real folders are handled before the failure.
  WriteText(driveD / "folders.txt", "OTHER\r\nSUB\r\nDEEP\r\nNONE\r\n");
  // Held in an optional so that the mapping can be ended and made again over another folder
  // further down.
  std::optional<MappedDrive> drive(std::in_place, 'D', driveD.Path());
  const std::vector<std::string> images{"--set", "txtSource=D:\\source.iso", "--set", "txtDest=D:\\dest.iso"};

  auto args = images;
  args.insert(args.end(), {"--set", "optDirDates=1", "--press", "cmdPatch"});
  const auto run = RunProgram(DISCGRAFT_EXE, args);
  EXPECT_EQ(run.exitCode, shell::kExitFailureShown) << run.err;  // every step ran, but an entry was not found
  EXPECT_EQ(run.err, "Error: No entry for NONE found!\n");
  // Every directory entry now shows the source's date; every file keeps its own.
  const auto source = IsoInfoDates(driveD / "source.iso"), dest = IsoInfoDates(driveD / "dest.iso");
  for (const auto& [path, date] : dest) {
    // The "." and ".." records are directory entries as well, so their dates must change along
    // with those of the named folders.
    const bool directory = path.ends_with("/.") || path.ends_with("/..") || path == "/OTHER" || path == "/SUB" || path == "/SUB/DEEP";
    EXPECT_EQ(date == source.at(path), directory) << path;
  }

  // An image made by xorriso has its root in sector 18: the tool ends after the message.
  MakeXorrisoIso(driveD.Path() / "source-tree", driveD / "source.iso");
  // Taken after the first run, so it already holds the changed folder dates; the comparison below
  // covers the second run alone.
  const Bytes before = ReadFile(driveD / "dest.iso");
  const auto ended = RunProgram(DISCGRAFT_EXE, args);
  EXPECT_EQ(ended.exitCode, 1);
  EXPECT_EQ(ended.err, "Error: CDFS not found!\n");
  EXPECT_EQ(ReadFile(driveD / "dest.iso"), before);

  // The list file is looked for on drive D.
  drive.reset();
  // source-tree has neither folders.txt nor the images, so the message also shows that the list is
  // checked first.
  drive.emplace('D', driveD.Path() / "source-tree");
  const auto noList = RunProgram(DISCGRAFT_EXE, args);
  EXPECT_EQ(noList.exitCode, shell::kExitFailureShown);
  EXPECT_EQ(noList.err, "Discgraft: D:\\folders.txt not found!\n");
}

// A script does only what a user could: clearing "File Dates" must not run "Volume Desc",
// and the source box is disabled in "LBA / Size".
TEST(DiscgraftProgram, StepsAUserCouldNotTakeRunNothing) {
  if (HostIsWindows()) GTEST_SKIP() << kImageToolsAreLinuxPrograms;
  TempFolder driveD;
  MakeImagesOnDriveD(driveD);
  // README has different dates in the two images, so a File Dates job that ran by mistake would
  // show in the byte comparison.
  WriteText(driveD / "files.txt", "README\r\n");
  WriteText(driveD / "lba.txt", "");
  const Bytes before = ReadFile(driveD / "dest.iso");
  const MappedDrive drive('D', driveD.Path());
  const std::vector<std::vector<std::string>> mistakes{
      {"--set", "txtSource=D:\\source.iso", "--set", "txtDest=D:\\dest.iso", "--set", "optDates=0", "--press", "cmdPatch"},
      {"--set", "txtDest=D:\\dest.iso", "--set", "optLBA=1", "--set", "txtSource=D:\\source.iso", "--press", "cmdPatch"},
  };
  for (const auto& args : mistakes) {
    const auto run = RunProgram(DISCGRAFT_EXE, args);
    EXPECT_EQ(run.exitCode, shell::kExitMistakeInOptions) << run.err;
    EXPECT_EQ(ReadFile(driveD / "dest.iso"), before);
  }
}

TEST(DiscgraftProgram, TheTrimCountReadsTheSameInEveryLocale) {
  if (HostIsWindows()) GTEST_SKIP() << kImageToolsAreLinuxPrograms;
  // A null result means that the locale can be used; otherwise the text gives the reason for
  // skipping.
  if (const char* why = WhyNoCommaLocaleForPrograms()) GTEST_SKIP() << why;
  TempFolder driveD;
  MakeTree(driveD.Path() / "dest-tree", kDestTime);
  MakeIso(driveD.Path() / "dest-tree", driveD / "dest.iso");
  WriteText(driveD / "lba.txt", "MUSIC.ADX\r\n");
  const Bytes before = ReadFile(driveD / "dest.iso");
  // "2.5" keeps 6.5 of MUSIC.ADX's 9 characters, 6 halves to even: MUSIC. + SFA.
  Bytes moved = before;
  const auto offsets = RecordOffsets(before);
  // The 16 bytes are the extent location and the data length of an ISO 9660 directory record, 8
  // bytes each because both are stored in both byte orders. Nothing else in the image may change.
  std::copy_n(before.begin() + static_cast<std::ptrdiff_t>(offsets.at("/MUSIC.ADX") + kRecordExtent), 16,
              moved.begin() + static_cast<std::ptrdiff_t>(offsets.at("/MUSIC.SFA") + kRecordExtent));
  const MappedDrive drive('D', driveD.Path());
  for (const char* locale : {kPointLocale, kCommaLocale}) {
    // Each run alters the image, so the second locale needs the original bytes back.
    WriteFile(driveD / "dest.iso", before);
    // optLBA is set first, because the trim and extension boxes are usable only under that option.
    const auto run = RunProgram(DISCGRAFT_EXE,
                                {"--set", "optLBA=1", "--set", "txtDest=D:\\dest.iso", "--set", "txtTrim=2.5", "--set", "txtExt=SFA",
                                 "--press", "cmdPatch"},
                                LocaleEnvironment(locale));
    EXPECT_EQ(run.exitCode, 0) << locale << run.err;
    EXPECT_EQ(run.err, "") << locale;
    EXPECT_EQ(ReadFile(driveD / "dest.iso"), moved) << locale;
  }
}

}  // namespace
