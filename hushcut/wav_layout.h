#pragma once
// Where the audio of a WAV track lies and what it is, taken from its RIFF chunks as WAV
// readers take them: "RIFF" and "WAVE" at the start, then chunks of a 4-byte id, a 32-bit
// length and a body padded to an even length. Chunks other than "fmt " and "data" (LIST,
// fact, JUNK, bext, ...) are passed over, wherever they lie.

#include <cstdint>
#include <optional>

#include "platform/binary_file.h"

namespace hushcut {

struct WavLayout {
  std::int16_t channels = 0;
  std::int32_t sampleRate = 0;
  std::int32_t dataStart = 0;  // offset of the first audio byte
  std::int32_t dataSize = 0;   // byte length of the audio data
};

// None when the file is no RIFF WAVE file of 16-bit PCM: the "fmt " chunk must come before
// the "data" chunk and give 16 bits per sample with format 1 (PCM), or WAVE_FORMAT_EXTENSIBLE
// with the PCM sub-format. A data length that runs past the end of the file (a writer that
// could not go back to fill it in, such as ffmpeg writing to a pipe, leaves 0xFFFFFFFF) is
// taken to the end of the file. The channel count and sample rate are taken as they stand;
// an audio start or length past 32 bits is the overflow error.
std::optional<WavLayout> ReadWavLayout(platform::BinaryFile& file);

}  // namespace hushcut
