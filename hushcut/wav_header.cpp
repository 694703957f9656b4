#include "wav_header.h"

#include <cstring>

#include "platform/checked_math.h"

namespace hushcut {

namespace {

void Put(std::array<std::uint8_t, 44>& header, std::size_t offset, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) header[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

std::array<std::uint8_t, 44> EncodeWavHeader(std::int16_t channels, std::int32_t sampleRate, std::int32_t dataSize) {
  using platform::CheckedMul;
  const std::int32_t riffSize = platform::CheckedAdd(dataSize, 36);
  const std::int32_t bytesPerSecond = CheckedMul(CheckedMul(std::int32_t{channels}, sampleRate), 2);
  const std::int16_t bytesPerFrame = CheckedMul(channels, std::int16_t{2});

  std::array<std::uint8_t, 44> header{};
  std::memcpy(header.data(), "RIFF", 4);
  Put(header, 4, static_cast<std::uint32_t>(riffSize), 4);
  std::memcpy(header.data() + 8, "WAVEfmt ", 8);
  Put(header, 16, 16, 4);
  Put(header, 20, 1, 2);
  Put(header, 22, static_cast<std::uint16_t>(channels), 2);
  Put(header, 24, static_cast<std::uint32_t>(sampleRate), 4);
  Put(header, 28, static_cast<std::uint32_t>(bytesPerSecond), 4);
  Put(header, 32, static_cast<std::uint16_t>(bytesPerFrame), 2);
  Put(header, 34, 16, 2);
  std::memcpy(header.data() + 36, "data", 4);
  Put(header, 40, static_cast<std::uint32_t>(dataSize), 4);
  return header;
}

}  // namespace hushcut
