/*
 * Checks how ScanTrack counts the silence at the two ends of a track and which bytes it keeps, and
 * how ReadTrackValues finds the audio in WAV and RAW files. Each test writes its bytes to a
 * temporary folder, opens them as a BinaryFile and compares the result with values worked out by
 * hand. Lead and trail are counted in scan units, 4 bytes for stereo and 2 for the other channel
 * counts tried here, while keepStart and keepEnd are byte offsets into the file, with keepEnd one
 * past the last kept byte.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/runtime_error.h"
#include "support/runtime_errors.h"
#include "support/temp_folder.h"
#include "track_fixtures.h"
#include "track_scan.h"

namespace {

using namespace hushcut;
using namespace hushcut_testing;
using testing_support::TempFolder;
using testing_support::WriteFile;
using testing_support::ThrownErrorNumber;

// Used both as the length of the filler in front of the data and as the dataStart given to the
// scan, so an expected offset reads as H plus a position in the data.
constexpr std::int32_t H = 44;

// Audio data behind a 44-byte header and in front of more bytes; neither may be scanned, so
// both are sound.
struct ScanFile {
  // With filler that holds no zero byte, a scan that strays outside the data stops at sound too
  // early, and the counts come out wrong.
  explicit ScanFile(const Bytes& data, std::size_t behind = 16) {
    WriteFile(folder / "track.wav", Join({Sound(H, 9), data, Sound(behind, 3)}));
    // Opened only once the whole track has been written.
    file = platform::BinaryFile(folder / "track.wav", platform::BinaryFile::Mode::Read);
  }
  // dataSize comes from the caller because the file alone cannot tell where the data ends: the
  // filler follows it directly.
  ScanResult Scan(int channels, ProcessMode mode, std::int32_t dataSize) {
    return ScanTrack(file, static_cast<std::int16_t>(channels), H, dataSize, mode);
  }
  TempFolder folder;
  // Declared after the folder so that it is destroyed first, while the folder it lies in still
  // exists.
  platform::BinaryFile file;
};

// Uses EXPECT throughout, so one wrong case shows all its differing fields, and the caller's loop
// goes on to the next case.
void ExpectScan(const ScanResult& got, std::int32_t lead, std::int32_t trail, std::int32_t keepStart, std::int32_t keepEnd, bool sound,
                const std::string& what) {
  EXPECT_EQ(got.leadCount, lead) << what;
  EXPECT_EQ(got.trailCount, trail) << what;
  EXPECT_EQ(got.keepStart, keepStart) << what;
  EXPECT_EQ(got.keepEnd, keepEnd) << what;
  EXPECT_EQ(got.soundFound, sound) << what;
}

const char* NameOf(ProcessMode mode) {
  // Indexed by the numeric value of the mode, so the order must follow the enum, and a new mode
  // needs a name here.
  static const char* names[] = {"Start + End", "Start Only", "End Only", "Silence to End", "None"};
  return names[static_cast<int>(mode)];
}

// In "middle", 12 silent bytes lead and 16 trail: 3 and 4 pairs in stereo, 6 and 8 samples in
// mono. An all-silent track is counted once, as lead by the modes that scan from the start and as
// trail by EndOnly, and the kept range is empty at H. None keeps the whole range and reports no
// sound, even where the data holds some.
TEST(Scan, EveryModeOnStereoAndMonoData) {
  using enum ProcessMode;
  const Bytes allSilent = Silence(40);
  // Sound in bytes 12..19 of 36.
  const Bytes middle = Join({Silence(12), Sound(8), Silence(16)});
  // One byte short of a stereo pair, and of a mono sample.
  const Bytes shortStereo = Sound(3), shortMono = Sound(1);
  // Exactly one unit: a pair, and a sample.
  const Bytes unitStereo = Sound(4), unitMono = Sound(2), silentStereoUnit = Silence(4), silentMonoUnit = Silence(2);
  // 10 bytes: two and a half pairs; the only sound is byte 6. Forward pairs start at 0 and 4,
  // backward pairs end at 10 and 6; as mono it is five whole samples.
  const Bytes odd = Join({Silence(6), Bytes{7}, Silence(3)});

  // For "odd" in stereo, the forward scan passes the pair at 0 and stops at the pair at 4, which
  // holds byte 6, so it keeps from H + 4. The backward scan starts with bytes 6..9, meets the same
  // byte at once and keeps up to H + 10. In mono, three samples lead and one trails, leaving H + 6
  // to H + 8.
  struct Case {
    const char* data;
    // Refers to the local arrays above, which must outlive the table.
    const Bytes& bytes;
    int channels;
    ProcessMode mode;
    std::int32_t lead, trail, keepStart, keepEnd;
    bool sound;
  } cases[] = {
      {"all silent", allSilent, 2, StartAndEnd, 10, 0, H, H, false},
      {"all silent", allSilent, 2, StartOnly, 10, 0, H, H, false},
      {"all silent", allSilent, 2, EndOnly, 0, 10, H, H, false},
      {"all silent", allSilent, 2, SilenceToEnd, 10, 0, H, H, false},
      {"all silent", allSilent, 2, None, 0, 0, H, H + 40, false},
      {"all silent", allSilent, 1, StartAndEnd, 20, 0, H, H, false},
      {"all silent", allSilent, 1, StartOnly, 20, 0, H, H, false},
      {"all silent", allSilent, 1, EndOnly, 0, 20, H, H, false},
      {"all silent", allSilent, 1, SilenceToEnd, 20, 0, H, H, false},
      {"all silent", allSilent, 1, None, 0, 0, H, H + 40, false},

      {"middle", middle, 2, StartAndEnd, 3, 4, H + 12, H + 20, true},
      {"middle", middle, 2, StartOnly, 3, 0, H + 12, H + 36, true},
      {"middle", middle, 2, EndOnly, 0, 4, H, H + 20, true},
      {"middle", middle, 2, SilenceToEnd, 3, 0, H + 12, H + 36, true},
      {"middle", middle, 2, None, 0, 0, H, H + 36, false},
      {"middle", middle, 1, StartAndEnd, 6, 8, H + 12, H + 20, true},
      {"middle", middle, 1, StartOnly, 6, 0, H + 12, H + 36, true},
      {"middle", middle, 1, EndOnly, 0, 8, H, H + 20, true},
      {"middle", middle, 1, SilenceToEnd, 6, 0, H + 12, H + 36, true},
      {"middle", middle, 1, None, 0, 0, H, H + 36, false},

      {"short", shortStereo, 2, StartAndEnd, 0, 0, H, H, false},
      {"short", shortStereo, 2, StartOnly, 0, 0, H, H, false},
      {"short", shortStereo, 2, EndOnly, 0, 0, H, H, false},
      {"short", shortStereo, 2, SilenceToEnd, 0, 0, H, H, false},
      {"short", shortStereo, 2, None, 0, 0, H, H + 3, false},
      {"short", shortMono, 1, StartAndEnd, 0, 0, H, H, false},
      {"short", shortMono, 1, EndOnly, 0, 0, H, H, false},
      {"short", shortMono, 1, None, 0, 0, H, H + 1, false},

      {"one unit", unitStereo, 2, StartAndEnd, 0, 0, H, H + 4, true},
      {"one unit", unitStereo, 2, StartOnly, 0, 0, H, H + 4, true},
      {"one unit", unitStereo, 2, EndOnly, 0, 0, H, H + 4, true},
      {"one unit", unitMono, 1, StartAndEnd, 0, 0, H, H + 2, true},
      {"one unit", unitMono, 1, EndOnly, 0, 0, H, H + 2, true},
      {"one silent unit", silentStereoUnit, 2, StartAndEnd, 1, 0, H, H, false},
      {"one silent unit", silentStereoUnit, 2, EndOnly, 0, 1, H, H, false},
      {"one silent unit", silentMonoUnit, 1, StartAndEnd, 1, 0, H, H, false},
      {"one silent unit", silentMonoUnit, 1, EndOnly, 0, 1, H, H, false},

      {"odd", odd, 2, StartAndEnd, 1, 0, H + 4, H + 10, true},
      {"odd", odd, 2, StartOnly, 1, 0, H + 4, H + 10, true},
      {"odd", odd, 2, EndOnly, 0, 0, H, H + 10, true},
      {"odd", odd, 2, SilenceToEnd, 1, 0, H + 4, H + 10, true},
      {"odd", odd, 2, None, 0, 0, H, H + 10, false},
      {"odd", odd, 1, StartAndEnd, 3, 1, H + 6, H + 8, true},
      {"odd", odd, 1, EndOnly, 0, 1, H, H + 8, true},
      {"odd", odd, 1, None, 0, 0, H, H + 10, false},
  };
  for (const auto& c : cases) {
    ScanFile file(c.bytes);
    ExpectScan(file.Scan(c.channels, c.mode, static_cast<std::int32_t>(c.bytes.size())), c.lead, c.trail, c.keepStart, c.keepEnd, c.sound,
               std::string(c.data) + (c.channels == 2 ? " stereo " : " mono ") + NameOf(c.mode));
  }
}

// One set bit anywhere in a unit makes it sound; there is no loudness threshold. The unit is then
// kept whole: in the first case the set byte is at offset 11, but keepStart is H + 8, where its
// pair begins.
TEST(Scan, SilenceIsEveryBitZero) {
  struct Case {
    const char* what;
    Bytes data;
    int channels;
    // Only the lead side is compared, since StartOnly does not look for trailing silence.
    std::int32_t lead, keepStart;
  } cases[] = {
      {"third pair is the first sound", Join({Silence(8), Bytes{0, 0, 0, 1}, Silence(8)}), 2, 2, H + 8},
      {"left 0, right 1 is sound", Join({Silence(4), Bytes{0, 0, 1, 0}, Silence(4)}), 2, 1, H + 4},
      {"a sample of -1 is sound", Join({Silence(4), Bytes{0xFF, 0xFF}, Silence(4)}), 1, 2, H + 4},
      {"a sample of 1 is sound", Join({Silence(2), Bytes{1, 0}}), 1, 1, H + 2},
  };
  for (const auto& c : cases) {
    ScanFile file(c.data);
    const auto got = file.Scan(c.channels, ProcessMode::StartOnly, static_cast<std::int32_t>(c.data.size()));
    EXPECT_TRUE(got.soundFound) << c.what;
    EXPECT_EQ(got.leadCount, c.lead) << c.what;
    EXPECT_EQ(got.keepStart, c.keepStart) << c.what;
  }
}

TEST(Scan, LongSilenceAcrossReadPieces) {
  // Sound right before, at and after the 64 KiB pieces the ends are read in.
  for (std::size_t leadBytes : {65532u, 65536u, 65540u, 200000u}) {
    for (std::size_t trailBytes : {65532u, 65536u, 131072u, 300004u}) {
      // All lengths are multiples of 4, so pairs counted from either end coincide and the sound
      // fills exactly one. For 65532/65536 that gives 16383 leading and 16384 trailing pairs, and
      // a kept range of 4 bytes.
      const Bytes data = Join({Silence(leadBytes), Sound(4), Silence(trailBytes)});
      ScanFile file(data);
      const auto what = std::to_string(leadBytes) + "/" + std::to_string(trailBytes);
      ExpectScan(file.Scan(2, ProcessMode::StartAndEnd, static_cast<std::int32_t>(data.size())), static_cast<std::int32_t>(leadBytes / 4),
                 static_cast<std::int32_t>(trailBytes / 4), H + static_cast<std::int32_t>(leadBytes),
                 H + static_cast<std::int32_t>(leadBytes) + 4, true, what);
    }
  }
}

TEST(Scan, DataPastTheEndOfTheFileIsSilence) {
  // The header claims 1000 bytes; the file holds 12 of them and then ends.
  TempFolder folder;
  WriteFile(folder / "short.wav", Join({Sound(H), Silence(4), Bytes{0, 0, 5, 0}, Silence(4)}));
  platform::BinaryFile file(folder / "short.wav", platform::BinaryFile::Mode::Read);
  // 1000 bytes are 250 pairs: one silent, one with sound and 248 trailing, of which only the first
  // is really in the file.
  ExpectScan(ScanTrack(file, 2, H, 1000, ProcessMode::StartAndEnd), 1, 248, H + 4, H + 8, true, "start + end");
  // Without an end scan, keepEnd stays at the claimed end, far beyond the 56 bytes the file has.
  ExpectScan(ScanTrack(file, 2, H, 1000, ProcessMode::StartOnly), 1, 0, H + 4, H + 1000, true, "start only");
  // The data starts behind the end of the file, so all 250 pairs count as leading silence and
  // nothing is kept.
  ExpectScan(ScanTrack(file, 2, 2000, 1000, ProcessMode::StartAndEnd), 250, 0, 2000, 2000, false, "all past the end");
}

TEST(Scan, OffsetsPast32BitsAreTheOverflowError) {
  TempFolder folder;
  WriteFile(folder / "t.wav", Silence(100));
  platform::BinaryFile file(folder / "t.wav", platform::BinaryFile::Mode::Read);
  // 44 + 0x7FFFFFF0 is 2147483676, 29 more than a signed 32-bit offset can hold. None is tried
  // too: it looks for no silence, but its keepEnd is that same sum.
  for (auto mode : {ProcessMode::StartAndEnd, ProcessMode::None}) {
    EXPECT_EQ(ThrownErrorNumber([&] { ScanTrack(file, 2, H, 0x7FFFFFF0, mode); }), platform::ErrorNumber::Overflow);
  }
}

TEST(TrackValues, WavTakesItsFmtAndDataChunks) {
  TempFolder folder;
  // Not a RIFF file at all, with values where a canonical header has them: not taken.
  Bytes junk = Sound(60);
  // Plausible channels, sample rate and data size at the canonical offsets; a reader that trusted
  // fixed positions would accept this file.
  PutLE(junk, 22, 6, 2);
  PutLE(junk, 24, 48000, 4);
  PutLE(junk, 40, 0xFFFFFFFF, 4);
  WriteFile(folder / "junk.wav", junk);
  // 23 bytes end in the middle of the channel field of a canonical header.
  WriteFile(folder / "tiny.wav", Sound(23));
  WriteFile(folder / "real.wav", Wav(1, 22050, Sound(10)));
  WriteFile(folder / "list.wav", Riff({Chunk("fmt ", FmtBody(1, 2, 44100, 16)), Chunk("LIST", Sound(7)), Chunk("data", Sound(12))}));

  struct Case {
    const char* name;
    // No value means that the file is refused.
    std::optional<TrackValues> values;
  } cases[] = {
      {"junk.wav", std::nullopt},
      {"tiny.wav", std::nullopt},
      {"real.wav", TrackValues{1, 22050, 44, 10}},
      {"list.wav", TrackValues{2, 44100, 44 + 16, 12}},  // the LIST chunk: 8 bytes, 7 and a pad byte
  };
  for (const auto& c : cases) {
    platform::BinaryFile file(folder / c.name, platform::BinaryFile::Mode::Read);
    const auto values = ReadTrackValues(file, TrackFormat::Wav);
    ASSERT_EQ(values.has_value(), c.values.has_value()) << c.name;
    // Past this line both optionals hold a value, because the assertion above has matched their
    // presence.
    if (!values) continue;
    EXPECT_EQ(values->channels, c.values->channels) << c.name;
    EXPECT_EQ(values->sampleRate, c.values->sampleRate) << c.name;
    EXPECT_EQ(values->dataStart, c.values->dataStart) << c.name;
    EXPECT_EQ(values->dataSize, c.values->dataSize) << c.name;
  }
  EXPECT_EQ(ScanUnitOf(1), 2);
  // Six channels are scanned sample by sample, not in frames of 12 bytes.
  EXPECT_EQ(ScanUnitOf(6), 2);
  EXPECT_EQ(ScanUnitOf(2), 4);
}

TEST(TrackValues, RawOfAnyLengthIsStereoAt44100) {
  TempFolder folder;
  // RAW has no header to check, so an empty file and lengths that make no whole pair are accepted
  // as well.
  for (std::size_t length : {0u, 1u, 7u, 1000u}) {
    WriteFile(folder / "t.raw", Sound(length));
    platform::BinaryFile file(folder / "t.raw", platform::BinaryFile::Mode::Read);
    const auto values = ReadTrackValues(file, TrackFormat::Raw);
    ASSERT_TRUE(values);
    EXPECT_EQ(values->channels, 2);
    EXPECT_EQ(values->sampleRate, 44100);
    EXPECT_EQ(values->dataStart, 0);
    EXPECT_EQ(values->dataSize, static_cast<std::int32_t>(length));
  }
  // A RAW track of 7 bytes: one whole pair from offset 0, then three bytes no unit covers.
  WriteFile(folder / "seven.raw", Bytes{0, 0, 0, 0, 0, 9, 0});
  platform::BinaryFile seven(folder / "seven.raw", platform::BinaryFile::Mode::Read);
  // The forward scan passes the silent pair at 0..3 and finds no further whole pair, so the 9 at
  // byte 5 goes unseen and nothing is kept.
  ExpectScan(ScanTrack(seven, 2, 0, 7, ProcessMode::StartAndEnd), 1, 0, 0, 0, false, "seven bytes");
  // Counted from the end, the first pair is bytes 3..6, which includes the 9, so all seven bytes
  // are kept.
  ExpectScan(ScanTrack(seven, 2, 0, 7, ProcessMode::EndOnly), 0, 0, 0, 7, true, "seven bytes, end only");

  // 2 GiB takes no disk space as a sparse file, but is past 32 bits.
  {
    // The inner scope ends the writing handle before the file is opened again for reading.
    platform::BinaryFile huge(folder / "huge.raw", platform::BinaryFile::Mode::CreateTruncate);
    // 2147483648 bytes, one more than the largest signed 32-bit size.
    huge.SetLength(std::int64_t{1} << 31);
  }
  platform::BinaryFile huge(folder / "huge.raw", platform::BinaryFile::Mode::Read);
  EXPECT_EQ(ThrownErrorNumber([&] { ReadTrackValues(huge, TrackFormat::Raw); }), platform::ErrorNumber::Overflow);
}

}  // namespace
