#include "shared/byte_order.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Four = std::array<std::uint8_t, 4>;
using Two = std::array<std::uint8_t, 2>;

// Each number beside the bytes that hold it, written out by hand.
TEST(ByteOrder, ThirtyTwoBitFieldsBothWays) {
  struct Case {
    std::uint32_t value;
    Four little, big;
  } cases[] = {
      {0, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {0x01020304, {4, 3, 2, 1}, {1, 2, 3, 4}},
      {0x80000000, {0, 0, 0, 0x80}, {0x80, 0, 0, 0}},
      {0xFFFFFFFE, {0xFE, 0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFE}},
      {0x00080000, {0, 0, 8, 0}, {0, 8, 0, 0}},
  };
  for (const auto& c : cases) {
    Four little{}, big{};
    shared::StoreLE32(c.value, little);
    shared::StoreBE32(c.value, big);
    EXPECT_EQ(little, c.little) << c.value;
    EXPECT_EQ(big, c.big) << c.value;
    EXPECT_EQ(shared::LoadLE32(c.little), c.value) << c.value;
    EXPECT_EQ(shared::LoadBE32(c.big), c.value) << c.value;

    std::array<std::uint8_t, 8> both{};
    shared::StoreBoth32(c.value, both);
    EXPECT_EQ((Four{both[0], both[1], both[2], both[3]}), c.little) << c.value;
    EXPECT_EQ((Four{both[4], both[5], both[6], both[7]}), c.big) << c.value;
  }
}

TEST(ByteOrder, SixteenBitFieldsBothWays) {
  struct Case {
    std::uint16_t value;
    Two little, big;
  } cases[] = {
      {0, {0, 0}, {0, 0}}, {0x0020, {0x20, 0}, {0, 0x20}}, {0x011C, {0x1C, 0x01}, {0x01, 0x1C}}, {0xFFFE, {0xFE, 0xFF}, {0xFF, 0xFE}},
  };
  for (const auto& c : cases) {
    Two little{}, big{};
    shared::StoreLE16(c.value, little);
    shared::StoreBE16(c.value, big);
    EXPECT_EQ(little, c.little) << c.value;
    EXPECT_EQ(big, c.big) << c.value;
    EXPECT_EQ(shared::LoadLE16(c.little), c.value) << c.value;
    EXPECT_EQ(shared::LoadBE16(c.big), c.value) << c.value;

    Four both{};
    shared::StoreBoth16(c.value, both);
    EXPECT_EQ(both, (Four{c.little[0], c.little[1], c.big[0], c.big[1]})) << c.value;
  }
}

// A field inside a larger record: only its own bytes change.
TEST(ByteOrder, AStoreTouchesOnlyItsField) {
  std::array<std::uint8_t, 8> record{9, 9, 9, 9, 9, 9, 9, 9};
  shared::StoreLE16(0x1234, std::span(record).subspan<2, 2>());
  EXPECT_EQ(record, (std::array<std::uint8_t, 8>{9, 9, 0x34, 0x12, 9, 9, 9, 9}));
  EXPECT_EQ(shared::LoadBE32(std::span<const std::uint8_t, 8>(record).subspan<2, 4>()), 0x34120909u);
}

}  // namespace
