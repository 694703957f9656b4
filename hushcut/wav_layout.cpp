#include "wav_layout.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/checked_math.h"
#include "shared/byte_order.h"

namespace hushcut {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// The sub-format GUID of PCM in WAVE_FORMAT_EXTENSIBLE, {00000001-0000-0010-8000-00AA00389B71}
// as it is stored.
constexpr std::array<std::uint8_t, 16> kPcmSubFormat{0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                                     0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr std::uint32_t kPlainFmtSize = 16;
constexpr std::uint32_t kExtensibleFmtSize = 40;

bool Is(const std::uint8_t* bytes, const char* tag) { return std::memcmp(bytes, tag, 4) == 0; }

struct Format {
  std::int16_t channels = 0;
  std::int32_t sampleRate = 0;
};

// The format of a "fmt " chunk of `size` bytes at `body`, when it is 16-bit PCM.
std::optional<Format> ReadFormat(platform::BinaryFile& file, std::int64_t body, std::uint32_t size) {
  if (size < kPlainFmtSize || body + kPlainFmtSize > file.Length()) return std::nullopt;
  std::array<std::uint8_t, kExtensibleFmtSize> fmt{};
  file.ReadPadded(body, std::span(fmt).first(std::min(size, kExtensibleFmtSize)));
  const std::span<const std::uint8_t> bytes(fmt);
  const std::uint16_t tag = shared::LoadLE16(bytes.subspan<0, 2>());
  if (shared::LoadLE16(bytes.subspan<14, 2>()) != 16) return std::nullopt;
  if (tag == kFormatExtensible) {
    const bool whole = size >= kExtensibleFmtSize && body + kExtensibleFmtSize <= file.Length();
    if (!whole || !std::equal(kPcmSubFormat.begin(), kPcmSubFormat.end(), fmt.begin() + 24)) return std::nullopt;
  } else if (tag != kFormatPcm) {
    return std::nullopt;
  }
  return Format{static_cast<std::int16_t>(shared::LoadLE16(bytes.subspan<2, 2>())),
                static_cast<std::int32_t>(shared::LoadLE32(bytes.subspan<4, 4>()))};
}

}  // namespace

std::optional<WavLayout> ReadWavLayout(platform::BinaryFile& file) {
  const std::int64_t length = file.Length();
  std::array<std::uint8_t, 12> riff{};
  if (length < 12) return std::nullopt;
  file.ReadPadded(0, riff);
  // The RIFF length is not consulted: a writer to a pipe leaves it at 0xFFFFFFFF.
  if (!Is(&riff[0], "RIFF") || !Is(&riff[8], "WAVE")) return std::nullopt;

  std::optional<Format> format;
  for (std::int64_t at = 12; at + 8 <= length;) {
    std::array<std::uint8_t, 8> header{};
    file.ReadPadded(at, header);
    const std::uint32_t size = shared::LoadLE32(std::span<const std::uint8_t, 8>(header).subspan<4, 4>());
    const std::int64_t body = at + 8;
    if (Is(&header[0], "data")) {
      if (!format) return std::nullopt;
      const std::int64_t dataSize = std::min<std::int64_t>(size, length - body);
      return WavLayout{format->channels, format->sampleRate, platform::CheckedNarrow<std::int32_t>(body),
                       platform::CheckedNarrow<std::int32_t>(dataSize)};
    }
    if (Is(&header[0], "fmt ") && !format) {
      format = ReadFormat(file, body, size);
      if (!format) return std::nullopt;
    }
    at = body + size + (size & 1);  // an odd-length body is followed by a pad byte
  }
  return std::nullopt;  // no "data" chunk
}

}  // namespace hushcut
