// Each mode on real images made by genisoimage, checked with libcdio's readers and byte for
// byte: the records the mode names change, nothing else of the destination does.

#include <gtest/gtest.h>

#include <set>

#include "iso_fixtures.h"
#include "patch_jobs.h"
#include "platform/runtime_error.h"
#include "support/file_fixtures.h"
#include "support/host.h"
#include "support/recording_job_ui.h"
#include "support/runtime_errors.h"
#include "support/temp_folder.h"

namespace {

using namespace discgraft_testing;
using namespace std::chrono;
using discgraft::JobEnd;
using testing_support::ReadFile;
using testing_support::WriteFile;
using testing_support::WriteText;
using testing_support::ThrownErrorNumber;

const sys_seconds kSourceTime = sys_days{year{2001} / 2 / 3} + hours{4} + minutes{5} + seconds{6};
const sys_seconds kDestTime = sys_days{year{2011} / 12 / 13} + hours{14} + minutes{15} + seconds{16};

class DiscgraftRealImages : public ::testing::Test {
 protected:
  void SetUp() override {
    if (testing_support::HostIsWindows()) GTEST_SKIP() << kImageToolsAreLinuxPrograms;
    MakeTree(folder.Path() / "source-tree", kSourceTime);
    MakeTree(folder.Path() / "dest-tree", kDestTime);
    MakeIso(folder.Path() / "source-tree", source, {"-V", "SOURCEVOL", "-sysid", "SRCSYS", "-publisher", "SOURCE PUB", "-A", "SRCAPP"});
    MakeIso(folder.Path() / "dest-tree", dest, {"-V", "DESTVOL", "-sysid", "DSTSYS", "-publisher", "DEST PUB", "-A", "DSTAPP"});
    sourceBytes = ReadFile(source);
    before = ReadFile(dest);
  }

  std::string List(const std::string& text) {
    WriteText(folder / "list.txt", text);
    return folder / "list.txt";
  }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& message : ui.messages) {
      EXPECT_EQ(message.icon, shared::MessageIcon::Error);
      EXPECT_EQ(message.title, "Error");
      texts.push_back(message.text);
    }
    return texts;
  }

  // The destination as it must be when exactly these records took the source's dates.
  Bytes WithSourceDates(const std::set<std::string>& paths) const {
    Bytes expected = before;
    for (const auto& path : paths) CopyField(sourceBytes, expected, path, kRecordDate, 7);
    return expected;
  }

  // iso-info agrees: the named entries show the source's dates, every other one its own.
  void ExpectIsoInfoDates(const std::set<std::string>& changed) const {
    const auto sourceDates = IsoInfoDates(source), oldDates = IsoInfoDates(folder / "before.iso"), newDates = IsoInfoDates(dest);
    ASSERT_EQ(newDates.size(), oldDates.size());
    for (const auto& [path, date] : newDates) {
      EXPECT_EQ(date, changed.count(path) ? sourceDates.at(path) : oldDates.at(path)) << path;
      EXPECT_NE(sourceDates.at(path), oldDates.at(path)) << path;  // the images really differ there
    }
  }

  void KeepBefore() { WriteFile(folder / "before.iso", before); }

  testing_support::TempFolder folder;
  std::string source = folder / "source.iso", dest = folder / "dest.iso";
  Bytes sourceBytes, before;
  testing_support::RecordingJobUi ui;
};

TEST_F(DiscgraftRealImages, FileDatesCopyEachListedFileAndNameMissingOnes) {
  KeepBefore();
  // README is stored as "README.;1"; an empty line becomes "."; SAME.BIN twice in a row reaches
  // both records of that name.
  const auto list = List("MUSIC.ADX\r\nREADME\r\nSAME.BIN\r\nSAME.BIN\r\nNOPE.BIN\r\n\r\n");
  ASSERT_EQ(discgraft::PatchFileDates(list, source, dest, ui), JobEnd::Finished);
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"No entry for NOPE.BIN found!", "No entry for . found!"}));
  const std::set<std::string> changed{"/MUSIC.ADX", "/README", "/OTHER/SAME.BIN", "/SUB/SAME.BIN"};
  EXPECT_EQ(ReadFile(dest), WithSourceDates(changed));
  ExpectIsoInfoDates(changed);
}

TEST_F(DiscgraftRealImages, FileDatesOfANameRepeatedLaterReachOnlyItsFirstRecord) {
  const auto list = List("SAME.BIN\r\nREADME\r\nSAME.BIN\r\n");
  ASSERT_EQ(discgraft::PatchFileDates(list, source, dest, ui), JobEnd::Finished);
  EXPECT_TRUE(ui.messages.empty());
  const auto offsets = RecordOffsets(before);
  const std::string first = offsets.at("/OTHER/SAME.BIN") < offsets.at("/SUB/SAME.BIN") ? "/OTHER/SAME.BIN" : "/SUB/SAME.BIN";
  EXPECT_EQ(ReadFile(dest), WithSourceDates({first, "/README"}));
}

// Every directory's record in its parent plus its "." and ".." records.
std::set<std::string> AllDirectoryRecords() {
  std::set<std::string> paths{"/.", "/.."};
  for (const std::string dir : {"/OTHER", "/SUB", "/SUB/DEEP"}) paths.insert({dir, dir + "/.", dir + "/.."});
  return paths;
}

TEST_F(DiscgraftRealImages, FolderDatesCopyListedFoldersThenWalkTheirDotRecords) {
  KeepBefore();
  // An empty line is skipped; a folder the images lack gets its message and one more walk pair,
  // which finds nothing after the last directory.
  const auto list = List("OTHER\r\nSUB\r\n\r\nDEEP\r\nGHOST\r\n");
  ASSERT_EQ(discgraft::PatchFolderDates(list, source, dest, ui), JobEnd::Finished);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"No entry for GHOST found!"});
  EXPECT_EQ(ReadFile(dest), WithSourceDates(AllDirectoryRecords()));
  ExpectIsoInfoDates(AllDirectoryRecords());
}

TEST_F(DiscgraftRealImages, FolderDatesWalkTheDirectoriesInTheOrderTheyLie) {
  // One listed folder: the walk takes the root's pair and the first directory's after it,
  // whichever that is.
  const auto list = List("SUB\r\n");
  ASSERT_EQ(discgraft::PatchFolderDates(list, source, dest, ui), JobEnd::Finished);
  const std::string second = DirectoriesInImageOrder(before).at(1);
  EXPECT_EQ(ReadFile(dest), WithSourceDates({"/SUB", "/.", "/..", second + "/.", second + "/.."}));
}

TEST_F(DiscgraftRealImages, ExtentsMoveToTheRenamedRecord) {
  Bytes moved = before;
  const auto offsets = RecordOffsets(before);
  std::copy_n(before.begin() + static_cast<std::ptrdiff_t>(offsets.at("/MUSIC.ADX") + kRecordExtent), 16,
              moved.begin() + static_cast<std::ptrdiff_t>(offsets.at("/MUSIC.SFA") + kRecordExtent));
  struct Case {
    const char* list;
    const char* trim;
    const char* extension;
    bool moves;
    std::vector<std::string> messages;
  } cases[] = {
      {"MUSIC.ADX\r\n", "3", "SFA", true, {}},
      {"MUSIC.ADX\r\n", "", "", false, {}},  // found twice, its own bytes written back
      {"MUSIC.ADX\r\n", "2.5", "SFA", true, {}},  // keeps 6.5 characters: 6, halves to even
      {"MUSIC.ADX\r\n", "3.5", "SFA", true, {}},  // keeps 5.5: 6
      {"MUSIC.ADX\r\n", " &H3", "SFA", true, {}},
      {"MUSIC.ADX\r\n", "-2", "", false, {}},  // a negative count removes nothing
      {"MUSIC.ADX\r\n\r\nNOPE.ADX\r\nREADME\r\n", "3", "SFA", true, {"No entry for NOPE.SFA found!", "No entry for REASFA found!"}},
      // An empty new name would match at the very start of the area, inside the root's own
      // record: no record can be there, so nothing is written in front of the area.
      {"README\r\n", "6", "", false, {"No entry for  found!"}},
  };
  for (const auto& c : cases) {
    WriteFile(dest, before);
    ui.messages.clear();
    ASSERT_EQ(discgraft::PatchExtents(List(c.list), dest, c.trim, c.extension, ui), JobEnd::Finished);
    EXPECT_EQ(MessageTexts(), c.messages) << c.trim;
    EXPECT_EQ(ReadFile(dest), c.moves ? moved : before) << c.trim;
    // The moved extent and length point at MUSIC.ADX's data.
    EXPECT_EQ(ExtractFile(dest, "/MUSIC.SFA;1"), c.moves ? "adx stream data, long enough to tell apart from the sfa one" : "sfa");
  }
}

TEST_F(DiscgraftRealImages, ExtentsWithATrimLongerThanTheNameEndTheJob) {
  EXPECT_EQ(ThrownErrorNumber([&] { (void)discgraft::PatchExtents(List("README\r\n"), dest, "7", "X", ui); }), platform::ErrorNumber::InvalidArgument);
  EXPECT_EQ(ReadFile(dest), before);
}

TEST_F(DiscgraftRealImages, VolumeDescriptorCopiesIdentifiersAndDatesAndSetsTheSize) {
  // A destination of 1048576 bytes with something in sector 18, and a source whose descriptor
  // dates differ from the destination's.
  Bytes dest1m = before;
  dest1m.resize(1048576);
  std::fill_n(dest1m.begin() + 36864, 2048, 0xAB);
  WriteFile(dest, dest1m);
  Put(sourceBytes, 32768 + 813, testing_support::BytesOf("2001020304050600"));
  WriteFile(source, sourceBytes);

  discgraft::PatchVolumeDescriptor(source, dest);

  Bytes expected = dest1m;
  for (const auto& [offset, length] : {std::pair{32776, 64}, {32942, 7}, {32958, 1858}}) {
    std::copy_n(sourceBytes.begin() + offset, length, expected.begin() + offset);
  }
  std::fill_n(expected.begin() + 36864, 2048, 0);
  Put(expected, 32848, {0x96, 0x02, 0x00, 0x00, 0x00, 0x00, 0x02, 0x96});  // 512 sectors + 150
  EXPECT_EQ(ReadFile(dest), expected);
  EXPECT_EQ(IsoInfoVolume(dest), "SOURCEVOL");
  EXPECT_EQ(ExtractFile(dest, "/MUSIC.ADX;1"), "adx stream data, long enough to tell apart from the sfa one");
}

TEST_F(DiscgraftRealImages, AnImageWithoutRootFromSector20EndsTheTool) {
  // xorriso puts the root directory in sector 18.
  const std::string xorrisoImage = folder / "xorriso.iso";
  MakeXorrisoIso(folder.Path() / "source-tree", xorrisoImage);
  const Bytes xorrisoBytes = ReadFile(xorrisoImage);
  const auto list = List("MUSIC.ADX\r\nOTHER\r\n");
  struct Case {
    const char* mode;
    std::function<JobEnd()> run;
  } cases[] = {
      {"file dates, source", [&] { return discgraft::PatchFileDates(list, xorrisoImage, dest, ui); }},
      {"file dates, destination", [&] { return discgraft::PatchFileDates(list, source, xorrisoImage, ui); }},
      {"folder dates, both", [&] { return discgraft::PatchFolderDates(list, xorrisoImage, xorrisoImage, ui); }},
      {"folder dates, destination", [&] { return discgraft::PatchFolderDates(list, source, xorrisoImage, ui); }},
      {"extents", [&] { return discgraft::PatchExtents(list, xorrisoImage, "3", "SFA", ui); }},
  };
  for (const auto& c : cases) {
    ui.messages.clear();
    EXPECT_EQ(c.run(), JobEnd::EndTool) << c.mode;
    EXPECT_EQ(ui.messages, (std::vector<shared::Message>{{"CDFS not found!", shared::MessageIcon::Error, "Error"}})) << c.mode;
    EXPECT_EQ(ReadFile(dest), before) << c.mode;
    EXPECT_EQ(ReadFile(xorrisoImage), xorrisoBytes) << c.mode;
  }
}

}  // namespace
