#pragma once
// What is taken from an input track before anything is written: its format values, and the
// range to keep once the digital silence at its start and/or end is left out.
//
// A scan unit is one stereo sample pair (4 bytes) for a 2-channel track and one 16-bit sample
// (2 bytes) for any other channel count. A unit is silent only when every one of its bits is
// zero: no threshold, so a sample of 1 or -1 is sound. Offsets and counts are 32-bit signed;
// an overflow is the run-time overflow error.

#include <cstdint>
#include <optional>

#include "platform/binary_file.h"

namespace hushcut {

// What the items of the window's format lists ("WAV", "RAW") carry.
enum class TrackFormat : int { Wav, Raw };

// What the items of the window's Process list carry.
enum class ProcessMode : int { StartAndEnd, StartOnly, EndOnly, SilenceToEnd, None };

inline constexpr std::int32_t kWavHeaderSize = 44;

struct TrackValues {
  std::int16_t channels = 0;
  std::int32_t sampleRate = 0;
  std::int32_t dataStart = 0;  // offset of the first audio byte
  std::int32_t dataSize = 0;   // byte length of the audio data
};

// WAV: the values of the "fmt " and "data" chunks (wav_layout.h); none when the file is no
// 16-bit PCM RIFF WAVE file. For the canonical 44-byte header these are the fields at offsets
// 22 (channels), 24 (sample rate) and 40 (data length), and the audio starts at 44. RAW:
// 2 channels at 44100, the whole file is audio (a file past 32 bits is the overflow error).
std::optional<TrackValues> ReadTrackValues(platform::BinaryFile& input, TrackFormat format);

struct ScanResult {
  std::int32_t leadCount = 0;   // silent units left out at the start
  std::int32_t trailCount = 0;  // silent units left out at the end
  std::int32_t keepStart = 0;   // first byte to keep
  std::int32_t keepEnd = 0;     // just past the last byte to keep
  bool soundFound = false;
};

// The scan unit of a track with this channel count: 4 for stereo, else 2.
std::int32_t ScanUnitOf(std::int16_t channels);

// Scans the audio data that starts at headerSize and is dataSize bytes long, in the scan unit
// of the channel count. The forward scan meets units aligned to the data start, the backward
// scan units aligned to the data end; each stops at its first sound, so the middle of a track
// is never read. Bytes past the end of the file count as silence. A scan that meets no sound
// leaves the empty range headerSize to headerSize and counts every unit it met.
ScanResult ScanTrack(platform::BinaryFile& input, std::int16_t channels, std::int32_t headerSize, std::int32_t dataSize,
                     ProcessMode mode);

}  // namespace hushcut
