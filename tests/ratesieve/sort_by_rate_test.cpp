/*
 * Runs SortFolder on temporary folders and checks where the .adx files end up, whether their bytes
 * survive and which error ends a run that cannot go on. The expected sub-folder is named after the
 * rate read from the file's bytes, followed by an underscore and the channel count when the second
 * argument is true. Files are laid out first, then a log is opened if the order of the file steps
 * matters, then the sort runs and the tree is compared. Tests that need a second file system,
 * names differing only in case or ffmpeg skip themselves where the host lacks it.
 */
#include "sort_by_rate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/runtime_error.h"
#include "support/adx_fixtures.h"
#include "support/file_event_log.h"
#include "support/host.h"
#include "support/recording_job_ui.h"
#include "support/runtime_errors.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using ratesieve::SortFolder;

// One input file with the sub-folder expected for it in either mode. The names are written out
// rather than computed, so a mistake in the sort's reading of the header cannot repeat itself
// here.
struct HandMade {
  std::string name;
  Bytes bytes;
  std::string byRate, byRateAndChannels;
};

// The rate is taken from bytes 10 and 11, high byte first, and the channel count from byte 7,
// counting from 0. A rate above 65535 therefore loses its upper part: 96000 - 65536 = 30464. In
// text.adx those bytes are 'a' and 'm', 97 * 256 + 109 = 24941, and byte 7 is 't', 116. Bytes past
// the end count as 0, so an empty file goes to 0 or 0_0.
std::vector<HandMade> HandMadeFiles() {
  return {
      {"stereo.adx", Join({AdxHeader(2, 44100), Frame(1), Frame(2)}), "44100", "44100_2"},
      {"mono.adx", Join({AdxHeader(1, 22050), Frame(3)}), "22050", "22050_1"},
      {"high.adx", AdxHeader(2, 96000), "30464", "30464_2"},
      {"empty.adx", {}, "0", "0_0"},
      {"eleven.adx", Bytes{0x80, 0, 0, 0x20, 3, 18, 4, 2, 0, 0, 0xAC}, "44032", "44032_2"},  // byte 11 reads as 0
      {"text.adx", BytesOf("not a stream at all"), "24941", "24941_116"},                    // moved by what its bytes say
  };
}

TEST(SortFolder, MovesEachFileUnderItsOwnNameByRateOrRateAndChannels) {
  for (const bool byChannels : {false, true}) {
    // Each mode gets a fresh folder, since the first sort has moved the files away.
    TempFolder folder;
    for (const auto& file : HandMadeFiles()) WriteFile(folder / file.name, file.bytes);
    WriteText(folder / "notes.txt", "stays");
    SortFolder(folder.Str(), byChannels);
    for (const auto& file : HandMadeFiles()) {
      const fs::path moved = folder.Path() / (byChannels ? file.byRateAndChannels : file.byRate) / file.name;
      ASSERT_TRUE(Exists(moved)) << moved;
      EXPECT_EQ(ReadFile(moved), file.bytes) << moved;
      EXPECT_FALSE(Exists(folder / file.name));
    }
    EXPECT_TRUE(Exists(folder / "notes.txt"));
  }
}

// Its progress is the files moved, of those the listing found.
TEST(SortFolder, ItsProgressCountsTheFilesMoved) {
  TempFolder folder;
  WriteFile(folder / "a.adx", AdxHeader(1, 22050));
  WriteFile(folder / "b.adx", AdxHeader(2, 44100));
  RecordingJobUi ui;
  SortFolder(folder.Str(), false, ui);
  // The count is reported before a move, so the first entry is 0 and no closing "2/2" follows the
  // last one.
  EXPECT_EQ(ui.progress, (std::vector<std::string>{"0/2", "1/2"}));
}

TEST(SortFolder, UpperCaseNamesMoveUnderTheirOwnNameAndASecondRunChangesNothing) {
  TempFolder folder;
  WriteFile(folder / "VOICE.ADX", AdxHeader(1, 22050));
  WriteFile(folder / "bgm.Adx", AdxHeader(2, 44100));
  fs::create_directory(folder.Path() / "22050");
  // Its header says 48000 while it lies in 22050, so a sort that went down into sub-folders would
  // give itself away by moving it.
  WriteFile(folder.Path() / "22050" / "old.adx", AdxHeader(2, 48000));  // never looked at again
  SortFolder(folder.Str(), false);
  const std::vector<std::string> expected{"22050/", "22050/VOICE.ADX", "22050/old.adx", "44100/", "44100/bgm.Adx"};
  EXPECT_EQ(TreeOf(folder.Path()), expected);
  // The other mode makes this a stronger check than a plain repeat: had the sorted files been
  // listed again, folders such as 22050_1 would appear.
  SortFolder(folder.Str(), true);
  EXPECT_EQ(TreeOf(folder.Path()), expected);
}

TEST(SortFolder, AFolderWithoutAdxFilesIsLeftAsItIs) {
  TempFolder folder;
  WriteText(folder / "readme.txt", "");
  fs::create_directory(folder.Path() / "x.adx");  // a folder, not a file
  // The header is a valid one that would lead to 44100_2, so it is the leading dot in the name
  // that keeps this file out.
  WriteFile(folder / ".hidden.adx", AdxHeader(2, 44100));
  SortFolder(folder.Str(), true);
  EXPECT_EQ(TreeOf(folder.Path()), (std::vector<std::string>{".hidden.adx", "readme.txt", "x.adx/"}));
}

TEST(SortFolder, ATakenNameEndsTheRunWithoutReplacingAnything) {
  TempFolder folder;
  WriteFile(folder / "a.adx", AdxHeader(2, 44100));
  WriteFile(folder / "b.adx", AdxHeader(2, 44100));
  WriteFile(folder / "c.adx", AdxHeader(2, 44100));
  fs::create_directory(folder.Path() / "44100");
  WriteText(folder.Path() / "44100" / "b.adx", "kept");
  // Files are taken in name order: a.adx has moved when b.adx meets the taken name, and c.adx is
  // not reached. The finished move is not undone.
  EXPECT_EQ(ThrownErrorNumber([&] { SortFolder(folder.Str(), false); }), platform::ErrorNumber::FileAlreadyExists);
  EXPECT_EQ(TreeOf(folder.Path()), (std::vector<std::string>{"44100/", "44100/a.adx", "44100/b.adx", "b.adx", "c.adx"}));
  EXPECT_EQ(ReadText(folder.Path() / "44100" / "b.adx"), "kept");
}

TEST(SortFolder, ANameSpeltOtherwiseInTheSubFolderIsAFileOfItsOwn) {
  // Where letter case matters, B.ADX and b.adx are two files: b.adx moves in beside B.ADX, and
  // a move within one file system flushes nothing.
  if (HostIsWindows()) GTEST_SKIP() << "a Windows folder cannot hold two names that differ only in letter case";
  TempFolder folder;
  WriteFile(folder / "b.adx", AdxHeader(2, 44100));
  fs::create_directory(folder.Path() / "44100");
  WriteText(folder.Path() / "44100" / "B.ADX", "kept");
  // Opened after the set-up and before the sort, so the single line expected below also shows that
  // no copy, flush or delete took place.
  FileEventLog log(folder.Path());
  SortFolder(folder.Str(), false);
  EXPECT_EQ(TreeOf(folder.Path()), (std::vector<std::string>{"44100/", "44100/B.ADX", "44100/b.adx"}));
  EXPECT_EQ(ReadText(folder.Path() / "44100" / "B.ADX"), "kept");
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"moved b.adx -> 44100/b.adx"});
}

TEST(SortFolder, ASubFolderOnAnotherFileSystemGetsAFlushedCopyBeforeTheFileGoes) {
  TempFolder folder;
  OtherFileSystemFolder other;
  if (!other.IsOtherThan(folder.Path())) GTEST_SKIP() << kNoOtherFileSystem;
  WriteFile(folder / "a.adx", AdxHeader(2, 44100));
  // The sub-folder lies on the other disk. A link to a folder needs privileges on Windows.
  std::error_code linkError;
  // The link stands where the sort expects its sub-folder, so it is used as an existing one and
  // the move crosses to the other file system, where a rename cannot work.
  fs::create_directory_symlink(other.Path(), folder.Path() / "44100", linkError);
  // Only Windows may skip here; on other hosts a failed link is a failure of the test, caught by
  // the next line.
  if (linkError && HostIsWindows()) GTEST_SKIP() << "no link to a folder here: " << linkError.message();
  ASSERT_FALSE(linkError) << linkError.message();
  FileEventLog log(folder.Path());
  SortFolder(folder.Str(), false);
  EXPECT_EQ(ReadFile(other.Path() / "a.adx"), AdxHeader(2, 44100));
  EXPECT_FALSE(Exists(folder / "a.adx"));
  // The order is the point: the copy and its folder entry are flushed before the source is
  // deleted, so an interruption between the steps cannot cost the only copy.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"flushed 44100/a.adx", "folder flushed 44100", "deleted a.adx"}));
}

TEST(SortFolder, APlainFileBearingTheSubFolderNameEndsTheRun) {
  TempFolder folder;
  WriteFile(folder / "a.adx", AdxHeader(1, 22050));
  WriteText(folder / "22050_1", "a file");
  // The sub-folder for 22050 and one channel would be 22050_1, a name already held by a plain
  // file. The run must stop with both files as they were.
  EXPECT_EQ(ThrownErrorNumber([&] { SortFolder(folder.Str(), true); }), platform::ErrorNumber::PathNotFound);
  EXPECT_EQ(ReadText(folder / "22050_1"), "a file");
  EXPECT_TRUE(Exists(folder / "a.adx"));
}

TEST(SortFolder, AMissingFolderIsARuntimeError) {
  TempFolder folder;
  // A missing folder is an error, unlike an existing one with nothing to sort, which ends quietly.
  EXPECT_EQ(ThrownErrorNumber([&] { SortFolder(folder / "none", false); }), platform::ErrorNumber::PathNotFound);
  EXPECT_EQ(ThrownErrorNumber([&] { SortFolder("", false); }), platform::ErrorNumber::PathNotFound);
}

// Real streams from an independent encoder land by the rate and channel count they were made with.
TEST(SortFolder, RealStreamsGoWhereTheyBelong) {
  if (!FfmpegPath()) GTEST_SKIP() << "ffmpeg is not installed";
  TempFolder folder;
  struct Stream {
    int rate, channels;
  };
  // The pairs are all different, and 22050 and 48000 come with both channel counts, so only the
  // full rate_channels name separates them.
  const std::vector<Stream> streams{{22050, 1}, {22050, 2}, {44100, 2}, {48000, 1}, {48000, 2}};
  for (const auto& s : streams) {
    EncodeToneAdx(folder / ("tone" + std::to_string(s.rate) + "_" + std::to_string(s.channels) + ".adx"), s.rate, s.channels, 0.1);
  }
  SortFolder(folder.Str(), true);
  for (const auto& s : streams) {
    const std::string sub = std::to_string(s.rate) + "_" + std::to_string(s.channels);
    EXPECT_TRUE(Exists(folder.Path() / sub / ("tone" + sub + ".adx"))) << sub;
  }
  // Five streams must leave exactly five names at the top, their sub-folders; a source left behind
  // would raise the count.
  EXPECT_EQ(NamesIn(folder.Path()).size(), streams.size());
}

}  // namespace
