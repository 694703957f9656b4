/*
 * Builds the 44 bytes that precede an output track's samples: the derived figures are computed
 * first, with overflow checks, then stored little-endian at fixed offsets.
 */
#include "wav_header.h"

#include <cstring>

#include "pcm_rates.h"
#include "platform/checked_math.h"
#include "shared/byte_order.h"

namespace hushcut {

std::array<std::uint8_t, 44> EncodeWavHeader(std::int16_t channels, std::int32_t sampleRate, std::int32_t dataSize) {
  // The RIFF length counts what follows its own field, so 44 - 8 = 36 header bytes plus the audio:
  // 1000 audio bytes give 1036.
  const std::int32_t riffSize = platform::CheckedAdd(dataSize, 36);
  const std::int32_t bytesPerSecond = BytesPerSecond(channels, sampleRate);
  const std::int16_t bytesPerFrame = BytesPerFrame(channels);

  std::array<std::uint8_t, 44> header{};
  const std::span bytes(header);
  std::memcpy(header.data(), "RIFF", 4);
  shared::StoreLE32(static_cast<std::uint32_t>(riffSize), bytes.subspan<4, 4>());
  std::memcpy(header.data() + 8, "WAVEfmt ", 8);
  // Length of the "fmt " body, bytes 20 to 35; the 16 stored at offset 34 is the bits per sample.
  shared::StoreLE32(16, bytes.subspan<16, 4>());
  shared::StoreLE16(1, bytes.subspan<20, 2>());
  shared::StoreLE16(static_cast<std::uint16_t>(channels), bytes.subspan<22, 2>());
  shared::StoreLE32(static_cast<std::uint32_t>(sampleRate), bytes.subspan<24, 4>());
  shared::StoreLE32(static_cast<std::uint32_t>(bytesPerSecond), bytes.subspan<28, 4>());
  shared::StoreLE16(static_cast<std::uint16_t>(bytesPerFrame), bytes.subspan<32, 2>());
  shared::StoreLE16(16, bytes.subspan<34, 2>());
  std::memcpy(header.data() + 36, "data", 4);
  shared::StoreLE32(static_cast<std::uint32_t>(dataSize), bytes.subspan<40, 4>());
  return header;
}

}  // namespace hushcut
