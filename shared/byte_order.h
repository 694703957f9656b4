#pragma once
// Numbers stored in a fixed byte order, whatever the host's: little-endian (AFS, WAV),
// big-endian (ADX), and ISO 9660's both-byte-order fields (little-endian, then the same number
// big-endian). Each helper takes exactly the bytes of its field.

#include <cstddef>
#include <cstdint>
#include <span>

namespace shared {

namespace byte_order_detail {

template <std::size_t N>
constexpr std::uint32_t LoadLE(std::span<const std::uint8_t, N> bytes) {
  std::uint32_t value = 0;
  for (std::size_t i = N; i > 0; --i) value = value << 8 | bytes[i - 1];
  return value;
}

template <std::size_t N>
constexpr std::uint32_t LoadBE(std::span<const std::uint8_t, N> bytes) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < N; ++i) value = value << 8 | bytes[i];
  return value;
}

template <std::size_t N>
constexpr void StoreLE(std::uint32_t value, std::span<std::uint8_t, N> bytes) {
  for (std::size_t i = 0; i < N; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

template <std::size_t N>
constexpr void StoreBE(std::uint32_t value, std::span<std::uint8_t, N> bytes) {
  for (std::size_t i = 0; i < N; ++i) bytes[N - 1 - i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace byte_order_detail

constexpr std::uint16_t LoadLE16(std::span<const std::uint8_t, 2> bytes) {
  return static_cast<std::uint16_t>(byte_order_detail::LoadLE(bytes));
}
constexpr std::uint32_t LoadLE32(std::span<const std::uint8_t, 4> bytes) { return byte_order_detail::LoadLE(bytes); }
constexpr std::uint16_t LoadBE16(std::span<const std::uint8_t, 2> bytes) {
  return static_cast<std::uint16_t>(byte_order_detail::LoadBE(bytes));
}
constexpr std::uint32_t LoadBE32(std::span<const std::uint8_t, 4> bytes) { return byte_order_detail::LoadBE(bytes); }

constexpr void StoreLE16(std::uint16_t value, std::span<std::uint8_t, 2> bytes) { byte_order_detail::StoreLE(value, bytes); }
constexpr void StoreLE32(std::uint32_t value, std::span<std::uint8_t, 4> bytes) { byte_order_detail::StoreLE(value, bytes); }
constexpr void StoreBE16(std::uint16_t value, std::span<std::uint8_t, 2> bytes) { byte_order_detail::StoreBE(value, bytes); }
constexpr void StoreBE32(std::uint32_t value, std::span<std::uint8_t, 4> bytes) { byte_order_detail::StoreBE(value, bytes); }

// A both-byte-order field: the number little-endian in the first half, big-endian in the second.
constexpr void StoreBoth16(std::uint16_t value, std::span<std::uint8_t, 4> bytes) {
  StoreLE16(value, bytes.first<2>());
  StoreBE16(value, bytes.last<2>());
}
constexpr void StoreBoth32(std::uint32_t value, std::span<std::uint8_t, 8> bytes) {
  StoreLE32(value, bytes.first<4>());
  StoreBE32(value, bytes.last<4>());
}

}  // namespace shared
