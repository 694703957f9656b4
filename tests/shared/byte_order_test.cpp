#include "shared/byte_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

template <std::size_t N>
using Bytes = std::array<std::uint8_t, N>;

// A number beside the bytes that hold it, written out by hand.
template <std::size_t N>
struct Case {
  std::uint32_t value;
  Bytes<N> little, big;
};

// Every helper of one width against the case: stores give its bytes, loads give its number, and
// the both-byte-order field is the little-endian bytes followed by the big-endian ones.
template <std::size_t N>
void Check(const Case<N>& c) {
  Bytes<N> little{}, big{};
  Bytes<2 * N> both{};
  std::uint32_t loadedLittle = 0, loadedBig = 0;
  if constexpr (N == 2) {
    const auto value = static_cast<std::uint16_t>(c.value);
    shared::StoreLE16(value, little);
    shared::StoreBE16(value, big);
    shared::StoreBoth16(value, both);
    loadedLittle = shared::LoadLE16(c.little);
    loadedBig = shared::LoadBE16(c.big);
  } else {
    shared::StoreLE32(c.value, little);
    shared::StoreBE32(c.value, big);
    shared::StoreBoth32(c.value, both);
    loadedLittle = shared::LoadLE32(c.little);
    loadedBig = shared::LoadBE32(c.big);
  }
  EXPECT_EQ(little, c.little) << c.value;
  EXPECT_EQ(big, c.big) << c.value;
  EXPECT_EQ(loadedLittle, c.value) << c.value;
  EXPECT_EQ(loadedBig, c.value) << c.value;
  Bytes<2 * N> expectedBoth{};
  std::copy(c.big.begin(), c.big.end(), std::copy(c.little.begin(), c.little.end(), expectedBoth.begin()));
  EXPECT_EQ(both, expectedBoth) << c.value;
}

TEST(ByteOrder, FieldsOfEachWidthInEachOrder) {
  const Case<4> wide[] = {
      {0, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {0x01020304, {4, 3, 2, 1}, {1, 2, 3, 4}},
      {0x80000000, {0, 0, 0, 0x80}, {0x80, 0, 0, 0}},
      {0xFFFFFFFE, {0xFE, 0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFE}},
      {0x00080000, {0, 0, 8, 0}, {0, 8, 0, 0}},
  };
  const Case<2> narrow[] = {
      {0, {0, 0}, {0, 0}}, {0x0020, {0x20, 0}, {0, 0x20}}, {0x011C, {0x1C, 0x01}, {0x01, 0x1C}}, {0xFFFE, {0xFE, 0xFF}, {0xFF, 0xFE}},
  };
  for (const auto& c : wide) Check(c);
  for (const auto& c : narrow) Check(c);
}

// A field inside a larger record: only its own bytes change, and a load reads only its own.
TEST(ByteOrder, AFieldInsideARecord) {
  std::array<std::uint8_t, 8> record{9, 9, 9, 9, 9, 9, 9, 9};
  shared::StoreLE16(0x1234, std::span(record).subspan<2, 2>());
  EXPECT_EQ(record, (std::array<std::uint8_t, 8>{9, 9, 0x34, 0x12, 9, 9, 9, 9}));
  EXPECT_EQ(shared::LoadBE32(std::span<const std::uint8_t, 8>(record).subspan<2, 4>()), 0x34120909u);
}

}  // namespace
