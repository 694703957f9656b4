#pragma once
// ADX streams for tests: small hand-made ones (any mark offset, frames of chosen content, end
// frames anywhere) built independently of the tools, and real ones encoded by ffmpeg, which
// also serves as an independent decoder.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/ffmpeg_tool.h"
#include "support/file_fixtures.h"

namespace testing_support {

// Header bytes 0 to markAt + 5: 80 00, the mark offset field (markAt + 2, big-endian), the
// encoding fields, the channel count at 7, the big-endian rate at 8, zeros, then "(c)CRI".
// markAt is at least 12, behind the fields.
Bytes AdxHeader(std::uint8_t channels, std::uint32_t rate, std::size_t markAt = 30);
// An 18-byte frame of pattern bytes that never starts like an end frame.
Bytes Frame(std::uint8_t seed);
// 80 01 00 0E and 14 zero bytes.
Bytes EndFrame();
Bytes Join(const std::vector<Bytes>& parts);

// Encodes `seconds` of sine tones (a different frequency per channel) at `rate` into an ADX
// file with ffmpeg's encoder.
void EncodeToneAdx(const std::filesystem::path& adx, int rate, int channels, double seconds);

// Decodes a stream (ADX or SFA form) with ffmpeg into interleaved 16-bit samples.
std::vector<std::int16_t> DecodeSamples(const std::filesystem::path& stream);
// One channel's samples out of interleaved ones.
std::vector<std::int16_t> ChannelOf(const std::vector<std::int16_t>& interleaved, int channels, int channel);

}  // namespace testing_support
