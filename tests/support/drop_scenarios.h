#pragma once
// Files handed to the kit's windows as users hand them over, the same on each backend: a list
// dropped on stackbind's box and Enter builds the archive; folders dropped on hushcut's two boxes
// land each in its box; a stream dropped on twincleave's folder box splits that folder; a box
// under the pointer that cannot take what is dragged shows the no-drop cursor.
//
// Each scenario takes a Hand<FormType>, a backend's test of the tool's window shown through that
// backend, with its drop path and keys (tests/kit/qt_drops_test.cpp, win32_drops_test.cpp):
//   Hand(displayName); Form(); Dialogs();
//   Over(control, paths): the items dragged there (a control, or none: between the controls),
//     true when the cursor says a drop would be taken;
//   Drop(control, paths): dropped there, true when taken;
//   PressEnter(); Shows(box): the box's text as its widget shows it; Focused(): the control
//     with the keyboard focus.
// BENCHKIT_DROP_SCENARIO_TESTS(Suite, Hand) makes every scenario a test of that backend, so each
// backend runs them all.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "discgraft/frmMain.h"
#include "hushcut/frmMain.h"
#include "stackbind/frmMain.h"
#include "support/adx_fixtures.h"
#include "support/afs_fixtures.h"
#include "support/file_fixtures.h"
#include "support/host.h"
#include "support/temp_folder.h"
#include "trackweld/frmMain.h"
#include "twincleave/frmMain.h"

namespace testing_support {

// The host's path of an entry of a folder, as a file manager hands it over.
inline std::string HostPath(const std::filesystem::path& folder, const std::string& name) { return Utf8Of(folder / name); }

template <template <typename> class Hand>
void AListDroppedOnStackbindsBoxAndEnterBuildsTheArchive() {
  TempFolder folder;
  WriteFile(folder.Path() / "a.bin", Pattern(3000, 1));
  WriteFile(folder.Path() / "b.bin", Pattern(100, 2));
  WriteText(folder.Path() / "list.als", "a.bin\r\nb.bin\r\n");
  std::filesystem::create_directory(folder.Path() / "disc");
  const std::string list = HostPath(folder.Path(), "list.als"), disc = HostPath(folder.Path(), "disc");
  Hand<stackbind::frmMain> hand("Stackbind");
  auto& form = hand.Form();
  // A folder is no list: refused on the box and anywhere else on the window.
  EXPECT_FALSE(hand.Over(form.txtInput, {disc}));
  EXPECT_FALSE(hand.Drop(form.cmdCreate, {disc}));
  EXPECT_EQ(hand.Shows(form.txtInput), "");
  // Of a list and a folder, the list counts.
  EXPECT_TRUE(hand.Over(form.txtInput, {list, disc}));
  ASSERT_TRUE(hand.Drop(form.txtInput, {list, disc}));
  EXPECT_EQ(hand.Shows(form.txtInput), list);
  EXPECT_EQ(hand.Focused(), form.txtInput);
  EXPECT_FALSE(Exists(folder.Path() / "list.afs"));  // a drop runs nothing
  hand.PressEnter();
  EXPECT_EQ(ReadFile(folder.Path() / "list.afs"), MakeStandardAfs({Pattern(3000, 1), Pattern(100, 2)}));
}

template <template <typename> class Hand>
void FoldersDroppedOnHushcutsBoxesLandEachInItsBox() {
  TempFolder folder;
  std::filesystem::create_directory(folder.Path() / "in");
  std::filesystem::create_directory(folder.Path() / "out");
  WriteText(folder.Path() / "out" / "track01.wav", "");
  const std::string in = HostPath(folder.Path(), "in"), out = HostPath(folder.Path(), "out");
  Hand<hushcut::frmMain> hand("Hushcut");
  auto& form = hand.Form();
  ASSERT_TRUE(hand.Drop(form.txtOutput, {out}));
  ASSERT_TRUE(hand.Drop(form.txtInput, {in}));
  EXPECT_EQ(hand.Shows(form.txtInput), in);
  EXPECT_EQ(hand.Shows(form.txtOutput), out);
  EXPECT_EQ(hand.Focused(), form.txtInput);
  // A file dropped on a box for a folder gives its folder; dropped elsewhere, the first box.
  ASSERT_TRUE(hand.Drop(form.txtOutput, {HostPath(folder.Path() / "out", "track01.wav")}));
  EXPECT_EQ(hand.Shows(form.txtOutput), out);
  EXPECT_EQ(hand.Focused(), form.txtOutput);
  ASSERT_TRUE(hand.Drop(nullptr, {HostPath(folder.Path() / "out", "track01.wav")}));
  EXPECT_EQ(hand.Shows(form.txtInput), out);
  EXPECT_EQ(hand.Focused(), form.txtInput);
  EXPECT_TRUE(form.cmdTrim->Enabled());
  EXPECT_FALSE(form.cmdLog->Enabled());  // no Trim ran
}

template <template <typename> class Hand>
void AStreamDroppedOnTwincleavesFolderBoxSplitsThatFolder() {
  TempFolder folder;
  WriteFile(folder.Path() / "voice.adx", Join({AdxHeader(2, 44100), Frame(1), Frame(2)}));
  Hand<twincleave::frmMain> hand("Twincleave");
  auto& form = hand.Form();
  ASSERT_TRUE(hand.Drop(form.txtDir, {HostPath(folder.Path(), "voice.adx")}));
  EXPECT_EQ(hand.Shows(form.txtDir), Utf8Of(folder.Path()));
  EXPECT_TRUE(hand.Dialogs().messages.empty());
  hand.PressEnter();
  ASSERT_EQ(hand.Dialogs().messages.size(), 1u);
  EXPECT_EQ(hand.Dialogs().messages[0].text, "1");
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"voice.adx", "voicel.adx", "voicer.adx"}));
}

// Where the box under the pointer cannot take the items the cursor says so, though the window
// takes them elsewhere: discgraft's source box is disabled for "LBA / Size", so an image goes to
// the destination box; trackweld's output box gets the separator its job puts names behind.
template <template <typename> class Hand>
void EachBoxTakesWhatItsWindowsTableSays() {
  TempFolder folder;
  WriteText(folder.Path() / "data.iso", "");
  std::filesystem::create_directory(folder.Path() / "out");
  const std::string image = HostPath(folder.Path(), "data.iso"), out = HostPath(folder.Path(), "out");
  {
    Hand<discgraft::frmMain> hand("Discgraft");
    auto& form = hand.Form();
    form.optLBA->Choose();
    EXPECT_FALSE(hand.Over(form.txtSource, {image}));
    EXPECT_TRUE(hand.Over(form.txtDest, {image}));
    EXPECT_TRUE(hand.Over(nullptr, {image}));
    ASSERT_TRUE(hand.Drop(form.optDates, {image}));
    EXPECT_EQ(hand.Shows(form.txtDest), image);
    EXPECT_EQ(hand.Shows(form.txtSource), "C:\\track03.iso");
    EXPECT_EQ(hand.Focused(), form.txtDest);
  }
  {
    Hand<trackweld::frmMain> hand("Trackweld");
    auto& form = hand.Form();
    ASSERT_TRUE(hand.Drop(form.txtOutput, {out}));
    EXPECT_EQ(hand.Shows(form.txtOutput), out + (HostIsWindows() ? "\\" : "/"));
    ASSERT_TRUE(hand.Drop(form.cmdJoin, {image}));
    EXPECT_EQ(hand.Shows(form.txtInput), Utf8Of(folder.Path()));
  }
}

}  // namespace testing_support

// Every scenario above as a test of one backend's suite, through its Hand.
#define BENCHKIT_DROP_SCENARIO_TESTS(Suite, Hand)                                                                                                      \
  TEST(Suite, AListDroppedOnStackbindsBoxAndEnterBuildsTheArchive) { testing_support::AListDroppedOnStackbindsBoxAndEnterBuildsTheArchive<Hand>(); }   \
  TEST(Suite, FoldersDroppedOnHushcutsBoxesLandEachInItsBox) { testing_support::FoldersDroppedOnHushcutsBoxesLandEachInItsBox<Hand>(); }               \
  TEST(Suite, AStreamDroppedOnTwincleavesFolderBoxSplitsThatFolder) { testing_support::AStreamDroppedOnTwincleavesFolderBoxSplitsThatFolder<Hand>(); } \
  TEST(Suite, EachBoxTakesWhatItsWindowsTableSays) { testing_support::EachBoxTakesWhatItsWindowsTableSays<Hand>(); }
