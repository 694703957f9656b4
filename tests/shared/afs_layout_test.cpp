#include <gtest/gtest.h>

#include "platform/runtime_error.h"
#include "shared/afs/afs_layout.h"
#include "support/runtime_errors.h"

namespace {

using shared::afs::AfsEntryHeader;
using shared::afs::AfsHeader;
using shared::afs::RoundUpToBoundary;

TEST(AfsLayout, RoundUpToBoundary) {
  struct Case {
    std::int32_t value, boundary, expected;
  } cases[] = {
      {0, 2048, 0},      {1, 2048, 2048},     {2048, 2048, 2048}, {2049, 2048, 4096}, {8 + 8 * 255, 2048, 2048},
      {8 + 8 * 256, 2048, 4096}, {1, 3000, 3000}, {6000, 3000, 6000}, {2147481600, 2048, 2147481600},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundUpToBoundary(c.value, c.boundary), c.expected) << c.value << " " << c.boundary;
  EXPECT_EQ(testing_support::ThrownErrorNumber([] { RoundUpToBoundary(2147481601, 2048); }), platform::ErrorNumber::Overflow);
}

TEST(AfsLayout, HeadersRoundTripLittleEndian) {
  const AfsHeader header{shared::afs::kMagic, 0x01020304};
  const auto bytes = header.Encode();
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 8>{'A', 'F', 'S', 0, 4, 3, 2, 1}));
  EXPECT_TRUE(AfsHeader::Decode(bytes).HasMagic());
  EXPECT_EQ(AfsHeader::Decode(bytes).entryCount, 0x01020304);

  std::array<std::uint8_t, 8> notAfs{'A', 'F', 'S', 'X', 0, 0, 0, 0};
  EXPECT_FALSE(AfsHeader::Decode(notAfs).HasMagic());

  const AfsEntryHeader entry{-2, 0x80000};
  const auto entryBytes = entry.Encode();
  EXPECT_EQ(entryBytes, (std::array<std::uint8_t, 8>{0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 8, 0}));
  EXPECT_EQ(AfsEntryHeader::Decode(entryBytes).offset, -2);
  EXPECT_EQ(AfsEntryHeader::Decode(entryBytes).length, 0x80000);
}

}  // namespace
