#include "split_streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/runtime_error.h"
#include "support/block_buffers.h"
#include "support/adx_fixtures.h"
#include "support/file_event_log.h"
#include "support/host.h"
#include "support/recording_job_ui.h"
#include "support/runtime_errors.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using twincleave::SplitFolder;
using twincleave::SplitStream;

Bytes Mono(Bytes header) {
  header[7] = 1;
  return header;
}

Bytes Zeros(std::size_t n) { return Bytes(n, 0); }

// The encoder's stream (its mark at 30) with `fields` in front of its mark instead of its own
// 30 bytes, and the mark offset field set to match.
Bytes WithHeaderFields(Bytes fields, const Bytes& encoded) {
  const auto markOffsetField = static_cast<std::uint16_t>(fields.size() + 2);
  fields[2] = static_cast<std::uint8_t>(markOffsetField >> 8);
  fields[3] = static_cast<std::uint8_t>(markOffsetField);
  fields.insert(fields.end(), encoded.begin() + 30, encoded.end());
  return fields;
}

struct Split : ::testing::Test {
  // Splits the stream written as `name` and checks both outputs.
  void Expect(const std::string& name, const Bytes& source, const Bytes& left, const Bytes& right) {
    WriteFile(folder / name, source);
    ASSERT_TRUE(SplitStream(name, block)) << name;
    const auto [leftName, rightName] = twincleave::OutputNamesOf(name);
    EXPECT_EQ(ReadFile(folder / leftName), left) << leftName;
    EXPECT_EQ(ReadFile(folder / rightName), right) << rightName;
    EXPECT_EQ(ReadFile(folder / name), source);
  }
  TempFolder folder;
  // One block buffer for every stream of a test, as a window keeps one for all its runs.
  std::vector<std::uint8_t> block = PoisonedBlock(twincleave::kSplitBlockSize);
};

TEST_F(Split, FramesAreDealtLeftAndRightUpToALeftEndFrame) {
  const Bytes header = AdxHeader(2, 44100);
  // Left frames that begin as the end frame does, 80 01, but differ in byte 2 or 3.
  Bytes l1 = Frame(1), r1 = Frame(2), l2 = Frame(3), r2 = Frame(4);
  l1[0] = l2[0] = 0x80;
  l1[1] = l2[1] = 0x01;
  l1[2] = 0x01, l1[3] = 0x0E;  // 80 01 01 0E
  l2[2] = 0x00, l2[3] = 0x0F;  // 80 01 00 0F
  // k = 2 pairs and the end frame: q + 6 + 18 k + 18 bytes each; what follows it is dropped.
  const Bytes source = Join({header, l1, r1, l2, r2, EndFrame(), Frame(5), Pattern(7, 6)});
  Expect("voice01.adx", source, Join({Mono(header), l1, l2, EndFrame()}), Join({Mono(header), r1, r2, EndFrame()}));
  EXPECT_EQ(ReadFile(folder / "voice01l.adx").size(), 30u + 6 + 18 * 2 + 18);
}

TEST_F(Split, TheHeaderIsKeptUpToTheMarkWhereverItStands) {
  const Bytes l1 = Frame(1), r1 = Frame(2);
  for (const std::size_t q : {std::size_t{282}, std::size_t{101}, std::size_t{506}}) {
    Bytes header = AdxHeader(2, 48000, q);
    header[20] = 0x5A;  // bytes no tool reads are copied as they are
    Expect("bgm.SFA", Join({header, l1, r1, EndFrame()}), Join({Mono(header), l1, EndFrame()}), Join({Mono(header), r1, EndFrame()}));
    EXPECT_TRUE(Exists(folder / "bgml.SFA"));
  }
}

TEST_F(Split, BytesPastTheEndAreZeros) {
  const Bytes header = AdxHeader(2, 44100);
  const Bytes l1 = Frame(1), r1 = Frame(2), l2 = Frame(3);
  // Data ending right after a left frame: the right output's last frame is 18 zero bytes.
  Expect("a.adx", Join({header, l1, r1, l2}), Join({Mono(header), l1, l2}), Join({Mono(header), r1, Zeros(18)}));
  // Odd lengths: the last frame is completed with zeros.
  const Bytes part(l2.begin(), l2.begin() + 5);
  Expect("b.adx", Join({header, l1, r1, part}), Join({Mono(header), l1, part, Zeros(13)}), Join({Mono(header), r1, Zeros(18)}));
  Bytes rightPart(r1.begin(), r1.begin() + 11);
  Expect("c.adx", Join({header, l1, rightPart}), Join({Mono(header), l1}), Join({Mono(header), rightPart, Zeros(7)}));
  // A header with no data at all.
  Expect("d.adx", header, Mono(header), Mono(header));
}

TEST_F(Split, AnEndFrameInARightPositionIsDealtLikeAnyFrame) {
  const Bytes header = AdxHeader(2, 44100);
  const Bytes l1 = Frame(1), l2 = Frame(3), r2 = Frame(4);
  Expect("a.adx", Join({header, l1, EndFrame(), l2, r2}), Join({Mono(header), l1, l2}), Join({Mono(header), EndFrame(), r2}));
}

TEST_F(Split, EveryOutputIsMarkedMono) {
  const Bytes l1 = Frame(1), r1 = Frame(2);
  for (const std::uint8_t channels : {std::uint8_t{1}, std::uint8_t{2}, std::uint8_t{6}}) {
    const Bytes header = AdxHeader(channels, 22050);
    Expect("m.adx", Join({header, l1, r1}), Join({Mono(header), l1}), Join({Mono(header), r1}));
  }
  // A mark at the very start: offset 7 lies in the first frame, which gets the 01 as well.
  const Bytes header = BytesOf("(c)CRI");
  Bytes marked = l1;
  marked[1] = 1;
  Expect("z.adx", Join({header, l1, r1}), Join({header, marked}), Join({header, Bytes{r1[0], 1}, Bytes(r1.begin() + 2, r1.end())}));
  // The mark alone: offset 7 lies past the end, and the outputs grow to hold it.
  Expect("y.adx", header, Join({header, Bytes{0, 1}}), Join({header, Bytes{0, 1}}));
}

// A version-4 header holds each channel's history, the two samples its decoding starts from:
// bytes 24-27 the left channel's, 28-31 the right one's. A mono decoder reads the first slot
// only, so the right output gets the right channel's pair there; every other byte is as in any
// header (the second slot too), and a header without both slots before its mark is untouched.
TEST_F(Split, TheRightOutputOfAVersion4StereoStreamStartsFromTheRightChannelsHistory) {
  struct Case {
    const char* what;
    std::uint8_t version;
    std::uint8_t channels;
    std::size_t markAt;
    bool rightHistoryMoves;
  };
  const std::vector<Case> cases{{"stereo, version 4", 4, 2, 36, true},
                                {"stereo, version 4, mark where the SFA form has it", 4, 2, 282, true},
                                {"stereo, version 4, mark right behind the history", 4, 2, 32, true},
                                {"stereo, version 3", 3, 2, 36, false},
                                {"mono, version 4", 4, 1, 36, false},
                                {"stereo, version 4, mark over the second slot", 4, 2, 30, false}};
  const Bytes l1 = Frame(1), r1 = Frame(2);
  for (const Case& c : cases) {
    Bytes header = AdxHeader(c.channels, 44100, c.markAt);
    header[18] = c.version;
    const std::size_t historyEnd = std::min<std::size_t>(32, c.markAt);
    for (std::size_t i = 24; i < historyEnd; ++i) header[i] = static_cast<std::uint8_t>(0x11 * (i - 23));  // 11 22 33 44, 55 66 77 88
    Bytes right = Mono(header);
    if (c.rightHistoryMoves) std::copy(header.begin() + 28, header.begin() + 32, right.begin() + 24);
    Expect("v.adx", Join({header, l1, r1, EndFrame()}), Join({Mono(header), l1, EndFrame()}), Join({right, r1, EndFrame()}));
    if (c.rightHistoryMoves) {
      EXPECT_EQ(Bytes(right.begin() + 24, right.begin() + 32), (Bytes{0x55, 0x66, 0x77, 0x88, 0x55, 0x66, 0x77, 0x88})) << c.what;
    }
  }
}

TEST_F(Split, AStreamWithoutTheMarkInItsFirst512BytesGetsNoOutputs) {
  Bytes otherCase = AdxHeader(2, 44100);
  otherCase[31] = 'C';  // "(C)CRI"
  const std::vector<std::pair<std::string, Bytes>> files{
      {"late.adx", Join({AdxHeader(2, 44100, 507), Frame(1)})}, {"case.adx", otherCase}, {"empty.adx", {}}, {"eleven.adx", Pattern(11, 2)}};
  for (const auto& [name, bytes] : files) {
    WriteFile(folder / name, bytes);
    EXPECT_FALSE(SplitStream(name, block)) << name;
  }
  EXPECT_EQ(NamesIn(folder.Path()).size(), files.size());
}

TEST_F(Split, AStreamWhoseOutputWouldReplaceAStreamOfTheRunIsLeftOut) {
  // Every file an output could replace matches "*.adx" or "*.sfa", so it is a stream of the run
  // itself: a.adx would write over al.adx and is left out; al.adx and AR.ADX (a file of its own
  // where letter case matters) are split like any stream. Nothing is flushed or deleted.
  const Bytes header = AdxHeader(2, 44100);
  const Bytes al = Join({header, Frame(3), Frame(4)}), ar = Join({header, Frame(5), Frame(6)});
  WriteFile(folder / "al.adx", al);
  WriteFile(folder / "AR.ADX", ar);
  WriteFile(folder / "a.adx", Join({header, Frame(1), Frame(2)}));
  RecordingJobUi ui;
  FileEventLog log(folder.Path());
  SplitFolder(folder.Str(), ui, block);
  EXPECT_EQ(ui.messages.at(0).text, "3");
  EXPECT_EQ(ReadFile(folder / "al.adx"), al);
  EXPECT_EQ(ReadFile(folder / "AR.ADX"), ar);
  EXPECT_EQ(ReadFile(folder / "all.adx"), Join({Mono(header), Frame(3)}));
  EXPECT_EQ(ReadFile(folder / "ARr.ADX"), Join({Mono(header), Frame(6)}));
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"AR.ADX", "ARl.ADX", "ARr.ADX", "a.adx", "al.adx", "all.adx", "alr.adx"}));
  EXPECT_TRUE(log.Lines().empty());
}

// Streams long enough to be read in several blocks split like the frame-by-frame rule says,
// with the window's block and with one of three pairs.
TEST_F(Split, LongStreamsMatchTheFrameByFrameRule) {
  const Bytes header = AdxHeader(2, 44100);
  std::vector<std::uint8_t> small(twincleave::BlockSizeFor(3));
  for (const std::size_t pairs : {twincleave::kPairsPerBlock - 1, twincleave::kPairsPerBlock, twincleave::kPairsPerBlock + 1, std::size_t{40000}}) {
    for (const bool withEnd : {false, true}) {
      Bytes data;
      for (std::size_t i = 0; i < pairs; ++i) {
        const Bytes l = Frame(static_cast<std::uint8_t>(i)), r = Frame(static_cast<std::uint8_t>(i + 100));
        data.insert(data.end(), l.begin(), l.end());
        data.insert(data.end(), r.begin(), r.end());
      }
      const Bytes end = EndFrame();
      if (withEnd) data.insert(data.end(), end.begin(), end.end());
      data.resize(data.size() + 5, 0x33);
      Bytes left = Mono(header), right = Mono(header);
      for (std::size_t o = 0; o < data.size(); o += 36) {
        Bytes l(18, 0), r(18, 0);
        for (std::size_t i = 0; i < 18; ++i) {
          if (o + i < data.size()) l[i] = data[o + i];
          if (o + 18 + i < data.size()) r[i] = data[o + 18 + i];
        }
        left.insert(left.end(), l.begin(), l.end());
        if (l[0] == 0x80 && l[1] == 0x01 && l[2] == 0 && l[3] == 0x0E) {
          right.insert(right.end(), l.begin(), l.end());
          break;
        }
        right.insert(right.end(), r.begin(), r.end());
      }
      WriteFile(folder / "long.adx", Join({header, data}));
      for (const std::span<std::uint8_t> buffer : {std::span<std::uint8_t>(block), std::span<std::uint8_t>(small)}) {
        ASSERT_TRUE(SplitStream("long.adx", buffer));
        EXPECT_TRUE(ReadFile(folder / "longl.adx") == left) << pairs << withEnd << buffer.size();
        EXPECT_TRUE(ReadFile(folder / "longr.adx") == right) << pairs << withEnd << buffer.size();
      }
    }
  }
}

TEST_F(Split, TheCountComesFirstAndOutputsAreSplitOnlyInALaterRun) {
  const Bytes stream = Join({AdxHeader(2, 44100), Frame(1), Frame(2), EndFrame()});
  WriteFile(folder / "a.sfa", stream);
  WriteFile(folder / "b.adx", stream);
  WriteText(folder / "c.txt", "");
  EXPECT_EQ(twincleave::ListStreams(), (std::vector<std::string>{"b.adx", "a.sfa"}));

  RecordingJobUi ui;
  SplitFolder(folder.Str(), ui, block);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], (shared::Message{"2", shared::MessageIcon::None, "Twincleave", shared::MessageKind::Success}));
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"a.sfa", "al.sfa", "ar.sfa", "b.adx", "bl.adx", "br.adx", "c.txt"}));

  SplitFolder(folder.Str(), ui, block);
  EXPECT_EQ(ui.messages.back().text, "6");
  EXPECT_TRUE(Exists(folder / "bll.adx"));
  EXPECT_TRUE(Exists(folder / "blr.adx"));
  EXPECT_EQ(NamesIn(folder.Path()).size(), 7u + 8u);
}

TEST_F(Split, AnEmptyFolderShowsZeroAndWritesNothing) {
  RecordingJobUi ui;
  SplitFolder(folder.Str(), ui, block);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], (shared::Message{"0", shared::MessageIcon::None, "Twincleave", shared::MessageKind::Success}));
  EXPECT_TRUE(NamesIn(folder.Path()).empty());
}

TEST_F(Split, MoreThan32767StreamsEndTheRunBeforeAnythingIsWritten) {
  if (testing_support::UnderWine()) GTEST_SKIP() << "wine reads the whole folder for a name in another letter case before it makes each file: 32768 files take many minutes";
  const Bytes stream = Join({AdxHeader(2, 44100), Frame(1), Frame(2)});
  WriteFile(folder / "first.adx", stream);
  for (int i = 0; i < 32767; ++i) WriteFile(folder / ("s" + std::to_string(i) + ".sfa"), {});
  RecordingJobUi ui;
  EXPECT_EQ(ThrownErrorNumber([&] { SplitFolder(folder.Str(), ui, block); }), platform::ErrorNumber::Overflow);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(Exists(folder / "firstl.adx"));

  fs::remove(folder / "s0.sfa");
  EXPECT_EQ(twincleave::ListStreams().size(), 32767u);
}

TEST_F(Split, AMissingFolderIsARuntimeError) {
  RecordingJobUi ui;
  EXPECT_EQ(ThrownErrorNumber([&] { SplitFolder(folder / "none", ui, block); }), platform::ErrorNumber::PathNotFound);
  EXPECT_TRUE(ui.messages.empty());
}

// Real streams: each output decodes, with an independent decoder, to exactly one channel of
// the stereo source, in the ADX and in the SFA form.
TEST_F(Split, RealStereoStreamsSplitIntoTheirChannels) {
  if (!FfmpegPath()) GTEST_SKIP() << "ffmpeg is not installed";
  EncodeToneAdx(folder / "tone.adx", 44100, 2, 0.4);
  const Bytes adx = ReadFile(folder / "tone.adx");
  Bytes sfaFields(adx.begin(), adx.begin() + 30);
  sfaFields.resize(282, 0);
  WriteFile(folder / "tone.sfa", WithHeaderFields(sfaFields, adx));
  const auto stereo = DecodeSamples(folder / "tone.adx");
  const auto left = ChannelOf(stereo, 2, 0), right = ChannelOf(stereo, 2, 1);
  ASSERT_FALSE(left.empty());
  ASSERT_NE(left, right);

  RecordingJobUi ui;
  SplitFolder(folder.Str(), ui, block);
  for (const std::string extension : {"adx", "sfa"}) {
    EXPECT_EQ(DecodeSamples(folder / ("tonel." + extension)), left) << extension;
    EXPECT_EQ(DecodeSamples(folder / ("toner." + extension)), right) << extension;
  }
}

// A real stream behind a version-4 header with two different histories: the right output's
// first slot holds the right channel's pair, the left output's header is the stereo one marked
// mono, and an independent decoder still gives each output one channel of the stereo decode.
TEST_F(Split, ARealVersion4StreamSplitsIntoItsChannelsEachWithItsOwnHistory) {
  if (!FfmpegPath()) GTEST_SKIP() << "ffmpeg is not installed";
  EncodeToneAdx(folder / "tone.adx", 44100, 2, 0.4);
  const Bytes version3 = ReadFile(folder / "tone.adx");
  // The encoder's header fields, version 4 at byte 18, the histories at 24 and 28, the mark at 36.
  Bytes fields(version3.begin(), version3.begin() + 18);
  fields.insert(fields.end(), {4, 0, 0, 0, 0, 0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0, 0, 0, 0});
  const Bytes stream = WithHeaderFields(fields, version3);
  WriteFile(folder / "four.adx", stream);
  const Bytes header(stream.begin(), stream.begin() + 42);
  const auto stereo = DecodeSamples(folder / "four.adx");
  ASSERT_EQ(stereo, DecodeSamples(folder / "tone.adx"));

  ASSERT_TRUE(SplitStream("four.adx", block));
  const Bytes left = ReadFile(folder / "fourl.adx"), right = ReadFile(folder / "fourr.adx");
  EXPECT_EQ(Bytes(left.begin(), left.begin() + 42), Mono(header));
  Bytes rightHeader = Mono(header);
  std::copy(header.begin() + 28, header.begin() + 32, rightHeader.begin() + 24);
  EXPECT_EQ(Bytes(right.begin(), right.begin() + 42), rightHeader);
  EXPECT_EQ(DecodeSamples(folder / "fourl.adx"), ChannelOf(stereo, 2, 0));
  EXPECT_EQ(DecodeSamples(folder / "fourr.adx"), ChannelOf(stereo, 2, 1));
}

}  // namespace
