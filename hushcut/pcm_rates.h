#pragma once
// The byte rates of the 16-bit PCM audio every track holds, WAV or RAW: a frame is one 16-bit
// sample per channel. The WAV header carries both; the pad to 4 seconds and the log's seconds
// and samples count with them. Both are overflow-checked in their widths.

#include <cstdint>

#include "platform/checked_math.h"

namespace hushcut {

inline std::int16_t BytesPerFrame(std::int16_t channels) { return platform::CheckedMul(channels, std::int16_t{2}); }

inline std::int32_t BytesPerSecond(std::int16_t channels, std::int32_t sampleRate) {
  return platform::CheckedMul(platform::CheckedMul(std::int32_t{channels}, sampleRate), 2);
}

}  // namespace hushcut
