#pragma once
// The AFS archive layout: an 8-byte header ("AFS" 00, entry count), a directory table of
// 8-byte entry headers (offset, length), then each entry's data padded with zeros to the
// boundary. All numbers are signed 32-bit little-endian.

#include <array>
#include <cstdint>
#include <span>

namespace shared::afs {

inline constexpr std::array<std::uint8_t, 4> kMagic{0x41, 0x46, 0x53, 0x00};
inline constexpr std::int32_t kHeaderSize = 8;
inline constexpr std::int32_t kEntryHeaderSize = 8;
inline constexpr std::int32_t kStandardFirstOffset = 524288;  // room for 65535 entry headers
inline constexpr std::int32_t kStandardBoundary = 2048;
inline constexpr std::int32_t kMaxEntries = 65535;

struct AfsHeader {
  std::array<std::uint8_t, 4> magic = kMagic;
  std::int32_t entryCount = 0;

  bool HasMagic() const { return magic == kMagic; }
  static AfsHeader Decode(std::span<const std::uint8_t, 8> bytes);
  std::array<std::uint8_t, 8> Encode() const;
};

struct AfsEntryHeader {
  std::int32_t offset = 0;
  std::int32_t length = 0;

  static AfsEntryHeader Decode(std::span<const std::uint8_t, 8> bytes);
  std::array<std::uint8_t, 8> Encode() const;
};

// The smallest multiple of boundary (> 1) not below value (>= 0). Overflow past 32 bits raises
// the run-time overflow error.
std::int32_t RoundUpToBoundary(std::int32_t value, std::int32_t boundary);

}  // namespace shared::afs
