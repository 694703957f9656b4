/*
 * Checks the conversion of audio streams between the ADX and the SFA form, first file by file
 * through ConvertFile and then over whole folders through ConvertFolder. Expected SFA bytes come
 * from SfaOf, so the tool is never measured against its own output. The folder tests add what a
 * single file cannot show: outputs are flushed before any source is deleted, skipped sources stay,
 * and a failure leaves every source in place. The last test repeats the round trip on streams made
 * by a real encoder.
 */
#include "convert.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/runtime_error.h"
#include "support/block_buffers.h"
#include "support/adx_fixtures.h"
#include "support/file_event_log.h"
#include "support/host.h"
#include "support/recording_job_ui.h"
#include "support/temp_folder.h"
#include "support/runtime_errors.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using wrapswap::ConvertFile;
using wrapswap::ConvertFolder;
using wrapswap::Direction;

// The SFA form of an ADX-form stream, built independently of the tool: bytes 2 and 3 become
// 01 1C and 252 zero bytes go in front of the mark.
Bytes SfaOf(const Bytes& adx, const Bytes& gap = Bytes(252, 0)) {
  Bytes sfa(adx.begin(), adx.begin() + 30);
  // The field holds the mark's offset plus 2, high byte first. The mark moves from 30 to 30 + 252
  // = 282, so the field becomes 284, which is 0x011C.
  sfa[2] = 0x01;
  sfa[3] = 0x1C;
  sfa.insert(sfa.end(), gap.begin(), gap.end());
  sfa.insert(sfa.end(), adx.begin() + 30, adx.end());
  return sfa;
}

// Needs at least one byte, as pop_back on an empty vector is undefined. On a bare header it cuts
// the last letter of the mark.
Bytes WithoutLastByte(Bytes bytes) {
  bytes.pop_back();
  return bytes;
}

struct Convert : ::testing::Test {
  // One buffer serves all conversions of a test, so bytes left in it by an earlier file must not
  // turn up in a later output.
  std::vector<std::uint8_t> block = PoisonedBlock(shared::kBlockSize);
  TempFolder folder;
};

TEST_F(Convert, AnAdxFileBecomesTheSfaFormAndBack) {
  Bytes header = AdxHeader(2, 44100);
  for (std::size_t i = 12; i < 30; ++i) header[i] = static_cast<std::uint8_t>(0xA0 + i);  // header bytes 12-29 travel as they are
  const Bytes adx = Join({header, Frame(1), Frame(2), EndFrame()});
  WriteFile(folder / "voice01.adx", adx);
  EXPECT_TRUE(ConvertFile(Direction::ToSfa, "voice01.adx", block));
  EXPECT_EQ(ReadFile(folder / "voice01.sfa"), SfaOf(adx));

  // With the source gone, the file read at the end can only be the one rebuilt from the SFA form.
  fs::remove(folder / "voice01.adx");
  EXPECT_TRUE(ConvertFile(Direction::ToAdx, "voice01.sfa", block));
  EXPECT_EQ(ReadFile(folder / "voice01.adx"), adx);
}

TEST_F(Convert, TheGapOfAnSfaFileIsNotCarriedOver) {
  const Bytes adx = Join({AdxHeader(1, 22050), Frame(3)});
  WriteFile(folder / "bgm.sfa", SfaOf(adx, Pattern(252, 9)));
  EXPECT_TRUE(ConvertFile(Direction::ToAdx, "bgm.sfa", block));
  EXPECT_EQ(ReadFile(folder / "bgm.adx"), adx);
  fs::remove(folder / "bgm.sfa");
  // The way back starts from an ADX file that holds nothing of the old gap, so the new gap is
  // zeros and not the pattern.
  EXPECT_TRUE(ConvertFile(Direction::ToSfa, "bgm.adx", block));
  EXPECT_EQ(ReadFile(folder / "bgm.sfa"), SfaOf(adx));
}

// The source's extension is accepted in capitals, while the new one is written in small letters:
// VOICE01.ADX gives VOICE01.sfa, and Bgm.SFA gives Bgm.adx.
TEST_F(Convert, TheOutputNameKeepsTheLetterCaseOfTheRest) {
  WriteFile(folder / "VOICE01.ADX", AdxHeader(2, 44100));
  EXPECT_TRUE(ConvertFile(Direction::ToSfa, "VOICE01.ADX", block));
  EXPECT_EQ(ReadFile(folder / "VOICE01.sfa").size(), 288u);  // header and mark only: n = 6
  WriteFile(folder / "Bgm.SFA", SfaOf(AdxHeader(2, 44100)));
  EXPECT_TRUE(ConvertFile(Direction::ToAdx, "Bgm.SFA", block));
  EXPECT_EQ(ReadFile(folder / "Bgm.adx"), AdxHeader(2, 44100));
}

// Stream data around the block length: whole blocks, a short block, or both.
TEST_F(Convert, StreamDataOfAnyLengthIsCopiedWhole) {
  // Here n counts the bytes from the mark on, so the pattern is n - 6 long. For n = 524289 the ADX
  // file has 30 + 524289 = 524319 bytes and the SFA file 524571. The shortest length comes last,
  // after the longest, so its output must also drop the tail of the long.sfa left by the round
  // before.
  for (const std::size_t n : {std::size_t{524288}, std::size_t{524289}, std::size_t{2 * 524288 + 7}, std::size_t{524287}}) {
    Bytes adx = AdxHeader(2, 48000);
    const Bytes data = Pattern(n - 6, static_cast<std::uint8_t>(n));
    adx.insert(adx.end(), data.begin(), data.end());
    WriteFile(folder / "long.adx", adx);
    ASSERT_TRUE(ConvertFile(Direction::ToSfa, "long.adx", block));
    const Bytes sfa = ReadFile(folder / "long.sfa");
    EXPECT_EQ(sfa.size(), adx.size() + 252) << n;
    EXPECT_TRUE(sfa == SfaOf(adx)) << n;
  }
}

TEST_F(Convert, FilesWithoutTheMarkInItsPlaceAreSkipped) {
  Bytes otherCase = AdxHeader(2, 44100);
  // The mark "(c)CRI" starts at 30, which puts its capital C at 33. The comparison is exact, so
  // one letter in the other case means no mark.
  otherCase[33] = 'c';  // "(c)cRI"
  struct Case {
    std::string name;
    Bytes bytes;
    Direction direction;
  };
  // The place of the mark depends on the direction: 30 for ToSfa, 282 for ToAdx. An ADX-form
  // stream named .sfa is therefore skipped although its mark is intact, and the two short files
  // end one byte before their mark is complete, at 35 and 287 bytes.
  const std::vector<Case> cases{
      {"elsewhere.adx", AdxHeader(2, 44100, 40), Direction::ToSfa},
      {"case.adx", otherCase, Direction::ToSfa},
      {"short.adx", WithoutLastByte(AdxHeader(2, 44100)), Direction::ToSfa},
      {"empty.adx", {}, Direction::ToSfa},
      {"eleven.adx", Pattern(11, 1), Direction::ToSfa},
      {"adxform.sfa", AdxHeader(2, 44100), Direction::ToAdx},
      {"short.sfa", WithoutLastByte(SfaOf(AdxHeader(2, 44100))), Direction::ToAdx},
  };
  for (const auto& c : cases) WriteFile(folder / c.name, c.bytes);
  for (const auto& c : cases) EXPECT_FALSE(ConvertFile(c.direction, c.name, block)) << c.name;
  // A skipped file must not leave even an empty output behind, so the seven inputs are still all
  // there is.
  EXPECT_EQ(NamesIn(folder.Path()).size(), cases.size());
}

TEST_F(Convert, AnExistingOutputIsReplacedWhole) {
  const Bytes adx = Join({AdxHeader(2, 44100), Frame(1)});
  WriteFile(folder / "a.adx", adx);
  // The old output is far longer than the new one, 5000 bytes against 54 + 252 = 306, so a file
  // that was overwritten but not cut would fail the comparison.
  WriteFile(folder / "a.sfa", Pattern(5000, 4));
  WriteFile(folder / "b.adx", adx);
  // Another file where letter case matters: the output is b.sfa, a file of its own. On Windows
  // it is the same name, and the output replaces it whole.
  WriteFile(folder / "B.SFA", Pattern(5000, 5));
  ConvertFolder(folder.Str(), Direction::ToSfa, false, block);
  EXPECT_EQ(ReadFile(folder / "a.sfa"), SfaOf(adx));
  if (HostIsWindows()) {
    EXPECT_EQ(ReadFile(folder / "B.SFA"), SfaOf(adx));
    // Windows keeps the spelling of a name that already exists, so the output for b.adx is still
    // listed as B.SFA.
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"B.SFA", "a.adx", "a.sfa", "b.adx"}));
    return;
  }
  EXPECT_EQ(ReadFile(folder / "b.sfa"), SfaOf(adx));
  EXPECT_EQ(ReadFile(folder / "B.SFA"), Pattern(5000, 5));
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"B.SFA", "a.adx", "a.sfa", "b.adx", "b.sfa"}));
}

TEST_F(Convert, TheOutputsAreOnTheDiskBeforeAnySourceIsDeletedAndOnlyThen) {
  const Bytes adx = Join({AdxHeader(2, 44100), Frame(1)});
  for (const bool deleteConverted : {false, true}) {
    WriteFile(folder / "a.adx", adx);
    WriteFile(folder / "b.adx", adx);
    // The log starts after the sources are written, and anew in each round, so it holds the events
    // of one run.
    FileEventLog log(folder.Path());
    ConvertFolder(folder.Str(), Direction::ToSfa, deleteConverted, block);
    // A source may go only when its replacement would survive a power cut: first the contents of
    // all outputs, then the folder that holds their names, then the deletes. When the sources are
    // kept nothing can be lost, and no flush is made.
    const std::vector<std::string> expected{"flushed a.sfa", "flushed b.sfa", "folder flushed .", "deleted a.adx", "deleted b.adx"};
    EXPECT_EQ(log.Lines(), deleteConverted ? expected : std::vector<std::string>{});
  }
}

// Its progress: the sources converted (a skipped one too), then the converted ones deleted.
TEST_F(Convert, ItsProgressCountsTheSourcesThenTheDeletes) {
  const Bytes adx = Join({AdxHeader(2, 44100), Frame(1)});
  WriteFile(folder / "a.adx", adx);
  WriteFile(folder / "b.adx", AdxHeader(2, 44100, 50));  // no mark in its place: skipped
  WriteFile(folder / "c.adx", adx);
  RecordingJobUi ui;
  ConvertFolder(folder.Str(), Direction::ToSfa, true, block, ui);
  // The total starts as 3 sources plus 3 possible deletes. Once the sources are done, the skipped
  // b.adx has no delete coming, so it falls to 3 + 2 = 5. The first figure counts finished steps,
  // which is why the last report is 4/5.
  EXPECT_EQ(ui.progress, (std::vector<std::string>{"0/6", "1/6", "2/6", "3/5", "3/5", "4/5"}));
  RecordingJobUi kept;
  // The run before left a.sfa and c.sfa, and with the sources kept there are no deletes to count,
  // so the total is 2.
  ConvertFolder(folder.Str(), Direction::ToAdx, false, block, kept);
  EXPECT_EQ(kept.progress, (std::vector<std::string>{"0/2", "1/2"}));
}

TEST_F(Convert, DeletingTakesOnlyTheConvertedSources) {
  const Bytes adx = Join({AdxHeader(2, 44100), Frame(1)});
  WriteFile(folder / "good.adx", adx);
  WriteFile(folder / "other.adx", AdxHeader(2, 44100, 50));
  WriteFile(folder / "keep.sfa", SfaOf(adx));  // not of the source kind
  ConvertFolder(folder.Str(), Direction::ToSfa, true, block);
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"good.sfa", "keep.sfa", "other.adx"}));
  EXPECT_EQ(ReadFile(folder / "other.adx"), AdxHeader(2, 44100, 50));

  // The other direction takes both .sfa files, including the one the first run passed over.
  // Deleting is off, so they stay beside their new .adx files.
  ConvertFolder(folder.Str(), Direction::ToAdx, false, block);
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"good.adx", "good.sfa", "keep.adx", "keep.sfa", "other.adx"}));
}

TEST_F(Convert, AFolderWithoutSourcesIsLeftAlone) {
  WriteText(folder / "notes.txt", "");
  // Deleting is switched on both times: an empty list of sources must neither fail nor touch a
  // file of another kind.
  ConvertFolder(folder.Str(), Direction::ToAdx, true, block);
  ConvertFolder(folder.Str(), Direction::ToSfa, true, block);
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"notes.txt"}));
}

TEST_F(Convert, AFailureBeforeTheDeleteStepDeletesNothing) {
  const Bytes adx = Join({AdxHeader(2, 44100), Frame(1)});
  WriteFile(folder / "a.adx", adx);
  WriteFile(folder / "b.adx", adx);
  fs::create_directory(folder.Path() / "b.sfa");  // the output cannot be made
  EXPECT_EQ(ThrownErrorNumber([&] { ConvertFolder(folder.Str(), Direction::ToSfa, true, block); }), platform::ErrorNumber::PathFileAccessError);
  // The output of a.adx was already complete when b.adx failed. Its source is still there because
  // deleting waits until every source has been converted, not just its own.
  EXPECT_EQ(ReadFile(folder / "a.sfa"), SfaOf(adx));
  EXPECT_TRUE(Exists(folder / "a.adx"));
  EXPECT_TRUE(Exists(folder / "b.adx"));
}

// Real streams: the SFA form still decodes to the same samples, and comes back byte for byte.
TEST_F(Convert, RealStreamsSurviveTheRoundTrip) {
  if (!FfmpegPath()) GTEST_SKIP() << "ffmpeg is not installed";
  EncodeToneAdx(folder / "stereo.adx", 44100, 2, 0.3);
  EncodeToneAdx(folder / "mono.adx", 22050, 1, 0.3);
  const Bytes stereo = ReadFile(folder / "stereo.adx"), mono = ReadFile(folder / "mono.adx");
  const auto stereoSamples = DecodeSamples(folder / "stereo.adx"), monoSamples = DecodeSamples(folder / "mono.adx");
  // Two empty decodes would compare equal below, so there must be samples for the comparison to
  // mean anything.
  ASSERT_FALSE(stereoSamples.empty());

  // Deleting the sources leaves just the SFA files, so the .adx files compared at the end must
  // have been rebuilt from them.
  ConvertFolder(folder.Str(), Direction::ToSfa, true, block);
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"mono.sfa", "stereo.sfa"}));
  EXPECT_EQ(DecodeSamples(folder / "stereo.sfa"), stereoSamples);
  EXPECT_EQ(DecodeSamples(folder / "mono.sfa"), monoSamples);

  ConvertFolder(folder.Str(), Direction::ToAdx, true, block);
  EXPECT_EQ(ReadFile(folder / "stereo.adx"), stereo);
  EXPECT_EQ(ReadFile(folder / "mono.adx"), mono);
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"mono.adx", "stereo.adx"}));
}

}  // namespace
