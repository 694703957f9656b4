/*
 * Builds small WAV files byte by byte and checks what ReadWavLayout makes of them: a layout with
 * channels, sample rate, data start and data size, no layout at all, or the Overflow error. The
 * first two tests run tables of files through LayoutOf, which writes the bytes to a temp folder
 * and reads them back through a BinaryFile. The last test makes its own file, because its 2 GiB of
 * data are too much to build in memory and are added by setting the file length.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/runtime_error.h"
#include "support/runtime_errors.h"
#include "support/temp_folder.h"
#include "track_fixtures.h"
#include "wav_layout.h"

namespace {

using namespace hushcut;
using namespace hushcut_testing;
using testing_support::BytesOf;
using testing_support::TempFolder;
using testing_support::WriteFile;
using testing_support::ThrownErrorNumber;

// The reader needs an open file, so the bytes go to disk first. The file is declared after the
// folder and is thus closed before the folder object is destroyed.
std::optional<WavLayout> LayoutOf(const Bytes& file) {
  TempFolder folder;
  WriteFile(folder / "t.wav", file);
  platform::BinaryFile input(folder / "t.wav", platform::BinaryFile::Mode::Read);
  return ReadWavLayout(input);
}

// Where a start is written as a sum, the terms are the 12-byte RIFF header, each chunk in front
// with its 8-byte head, and the 8-byte head of the data chunk. A plain fmt chunk takes 8 + 16 =
// 24, so the shortest start is 12 + 24 + 8 = 44.
TEST(WavLayout, TheFmtAndDataChunksWhereverTheyLie) {
  const Bytes data = Sound(40);
  const Bytes pcm = FmtBody(1, 2, 44100, 16);
  const Bytes list = Chunk("LIST", Join({BytesOf("INFOISFT"), Bytes{14, 0, 0, 0}, BytesOf("Lavf59.27.100"), Bytes{0}}));
  struct Case {
    const char* what;
    Bytes file;
    std::int16_t channels;
    // dataStart counts from the start of the file. dataSize is the number of bytes really there: a
    // declared size of 1000 or 0xFFFFFFFF over 40 bytes still gives 40.
    std::int32_t sampleRate, dataStart, dataSize;
  } cases[] = {
      {"canonical", Wav(1, 22050, Sound(10)), 1, 22050, 44, 10},
      {"LIST between fmt and data", Riff({Chunk("fmt ", pcm), list, Chunk("data", data)}), 2, 44100, 44 + 34, 40},
      {"JUNK first, fact behind fmt", Riff({Chunk("JUNK", Bytes(28)), Chunk("fmt ", pcm), Chunk("fact", Bytes{10, 0, 0, 0}), Chunk("data", data)}),
       2, 44100, 12 + 36 + 24 + 12 + 8, 40},
      // 5 bytes and a pad byte: the next chunk starts at an even offset.
      {"odd-length chunk", Riff({Chunk("bext", Sound(5)), Chunk("fmt ", pcm), Chunk("data", data)}), 2, 44100, 12 + 14 + 24 + 8, 40},
      {"fmt of 18 bytes", Riff({Chunk("fmt ", Join({pcm, Bytes{0, 0}})), Chunk("data", data)}), 2, 44100, 12 + 26 + 8, 40},
      {"extensible PCM", Riff({Chunk("fmt ", ExtensibleFmtBody(2, 96000, 16, kSubFormatPcm)), Chunk("data", data)}), 2, 96000, 12 + 48 + 8, 40},
      {"six channels", Riff({Chunk("fmt ", FmtBody(1, 6, 48000, 16)), Chunk("data", data)}), 6, 48000, 44, 40},
      {"a zero sample rate is taken as it stands", Riff({Chunk("fmt ", FmtBody(1, 2, 0, 16)), Chunk("data", data)}), 2, 0, 44, 40},
      // A writer to a pipe cannot go back to fill in the lengths.
      {"unknown lengths", Riff({Chunk("fmt ", pcm), Chunk("data", data, 0xFFFFFFFF)}), 2, 44100, 44, 40},
      {"data cut short", Riff({Chunk("fmt ", pcm), Chunk("data", data, 1000)}), 2, 44100, 44, 40},
      {"a chunk behind the data", Riff({Chunk("fmt ", pcm), Chunk("data", data), list}), 2, 44100, 44, 40},
      {"an empty data chunk", Riff({Chunk("fmt ", pcm), Chunk("data", {})}), 2, 44100, 44, 0},
  };
  for (const auto& c : cases) {
    const auto layout = LayoutOf(c.file);
    // Ends the test on a missing layout, since the lines below dereference it.
    ASSERT_TRUE(layout) << c.what;
    EXPECT_EQ(layout->channels, c.channels) << c.what;
    EXPECT_EQ(layout->sampleRate, c.sampleRate) << c.what;
    EXPECT_EQ(layout->dataStart, c.dataStart) << c.what;
    EXPECT_EQ(layout->dataSize, c.dataSize) << c.what;
  }
}

// Here data and pcm are whole chunks with their heads, not bare bodies as in the test above. Most
// cases pair one bad chunk with a good one, so the refusal can be pinned on that chunk. The ADPCM
// case shows that 16 in the bits field is not enough without the right format tag, and the
// extensible cases that the sub-format counts too.
TEST(WavLayout, AnythingButA16BitPcmRiffWaveIsNone) {
  const Bytes data = Chunk("data", Sound(40));
  const Bytes pcm = Chunk("fmt ", FmtBody(1, 2, 44100, 16));
  // Cut to 30 bytes below, it ends 10 bytes into the fmt body, which starts at offset 20.
  Bytes headerOnly = WavHeader(2, 44100, 0);
  Bytes notRiff = Wav(2, 44100, Sound(16));
  notRiff[0] = 'X';
  Bytes notWave = Wav(2, 44100, Sound(16));
  // Byte 11 is the last letter of WAVE, so a check of the first letters alone would let this file
  // through.
  notWave[11] = 'X';
  struct Case {
    const char* what;
    Bytes file;
  } cases[] = {
      {"empty", {}},
      {"not RIFF", notRiff},
      {"not WAVE", notWave},
      {"RF64", Riff({pcm, data}, "RF64")},
      {"ends inside the header", Bytes(headerOnly.begin(), headerOnly.begin() + 30)},
      {"no data chunk", Riff({pcm, Chunk("LIST", Sound(8))})},
      {"no fmt chunk", Riff({data})},
      {"data before fmt", Riff({data, pcm})},
      {"fmt shorter than 16 bytes", Riff({Chunk("fmt ", Sound(14)), data})},
      {"8 bits", Riff({Chunk("fmt ", FmtBody(1, 2, 44100, 8)), data})},
      {"24 bits", Riff({Chunk("fmt ", FmtBody(1, 2, 44100, 24)), data})},
      {"32-bit float", Riff({Chunk("fmt ", FmtBody(3, 2, 44100, 32)), data})},
      {"A-law", Riff({Chunk("fmt ", FmtBody(6, 1, 8000, 8)), data})},
      {"MS ADPCM with 16 in its bits field", Riff({Chunk("fmt ", FmtBody(2, 2, 44100, 16)), data})},
      {"extensible 24-bit PCM", Riff({Chunk("fmt ", ExtensibleFmtBody(2, 44100, 24, kSubFormatPcm)), data})},
      {"extensible float", Riff({Chunk("fmt ", ExtensibleFmtBody(2, 44100, 16, kSubFormatFloat)), data})},
      {"extensible without its sub-format", Riff({Chunk("fmt ", FmtBody(0xFFFE, 2, 44100, 16)), data})},
      {"a length that skips the data chunk", Riff({Chunk("fmt ", FmtBody(1, 2, 44100, 16), 0xFFFFFF00), data})},
  };
  for (const auto& c : cases) EXPECT_FALSE(LayoutOf(c.file)) << c.what;
}

// Offsets and sizes are signed 32-bit, with 2147483647 as the largest value. The data here is
// 2147483648 bytes long, one more than fits, and the result must be an error rather than a wrapped
// number or an empty layout.
TEST(WavLayout, AudioPast32BitsIsTheOverflowError) {
  // Data of 2 GiB, sparse: no disk space taken.
  TempFolder folder;
  // The unknown length makes the real end of the file decide the data size, so growing the file is
  // enough to grow the audio.
  WriteFile(folder / "huge.wav", Riff({Chunk("fmt ", FmtBody(1, 2, 44100, 16)), Chunk("data", {}, 0xFFFFFFFF)}));
  {
    // The block closes the writing handle before the file is opened again for reading.
    platform::BinaryFile grow(folder / "huge.wav", platform::BinaryFile::Mode::ReadWrite);
    grow.SetLength(44 + (std::int64_t{1} << 31));
  }
  platform::BinaryFile huge(folder / "huge.wav", platform::BinaryFile::Mode::Read);
  EXPECT_EQ(ThrownErrorNumber([&] { ReadWavLayout(huge); }), platform::ErrorNumber::Overflow);
}

}  // namespace
