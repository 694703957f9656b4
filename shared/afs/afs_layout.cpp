/*
 * Converts the archive header and the directory entries between their 8-byte form and structs, and
 * rounds sizes up to a boundary. Decode and Encode mirror each other through the two signed
 * little-endian helpers, so a field's position must change in both.
 */
#include "afs_layout.h"

#include <algorithm>

#include "platform/checked_math.h"
#include "shared/byte_order.h"

namespace shared::afs {

namespace {

std::int32_t ReadInt32LE(std::span<const std::uint8_t, 4> bytes) { return static_cast<std::int32_t>(LoadLE32(bytes)); }

void WriteInt32LE(std::int32_t value, std::span<std::uint8_t, 4> bytes) { StoreLE32(static_cast<std::uint32_t>(value), bytes); }

}  // namespace

AfsHeader AfsHeader::Decode(std::span<const std::uint8_t, 8> bytes) {
  AfsHeader header;
  // The magic is copied as found, without a test; HasMagic tells whether it matches.
  std::copy(bytes.begin(), bytes.begin() + 4, header.magic.begin());
  header.entryCount = ReadInt32LE(bytes.subspan<4, 4>());
  return header;
}

std::array<std::uint8_t, 8> AfsHeader::Encode() const {
  std::array<std::uint8_t, 8> bytes{};
  std::copy(magic.begin(), magic.end(), bytes.begin());
  WriteInt32LE(entryCount, std::span(bytes).subspan<4, 4>());
  return bytes;
}

AfsEntryHeader AfsEntryHeader::Decode(std::span<const std::uint8_t, 8> bytes) {
  return {ReadInt32LE(bytes.subspan<0, 4>()), ReadInt32LE(bytes.subspan<4, 4>())};
}

std::array<std::uint8_t, 8> AfsEntryHeader::Encode() const {
  std::array<std::uint8_t, 8> bytes{};
  WriteInt32LE(offset, std::span(bytes).subspan<0, 4>());
  WriteInt32LE(length, std::span(bytes).subspan<4, 4>());
  return bytes;
}

std::int32_t RoundUpToBoundary(std::int32_t value, std::int32_t boundary) {
  // The division drops the remainder: 5000 with boundary 2048 gives 2 x 2048 = 4096, and the
  // remainder 904 then adds one boundary, 6144. An exact multiple, 0 included, comes back
  // unchanged.
  const std::int32_t whole = platform::CheckedMul(boundary, static_cast<std::int32_t>(value / boundary));
  return value % boundary > 0 ? platform::CheckedAdd(whole, boundary) : whole;
}

}  // namespace shared::afs
