#pragma once
// The canonical 44-byte RIFF WAVE header of a 16-bit PCM output track.

#include <array>
#include <cstdint>

namespace hushcut {

// dataSize is the final length of the audio data. The products (bytes per second, bytes per
// frame in 16 bits) and dataSize + 36 are checked for overflow.
std::array<std::uint8_t, 44> EncodeWavHeader(std::int16_t channels, std::int32_t sampleRate, std::int32_t dataSize);

}  // namespace hushcut
