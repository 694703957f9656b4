/*
 * Checks how ADX headers built by the fixtures are read: rate key, channel count, and the "(c)CRI"
 * mark, tested at one offset or searched for. The constants of the two header forms are checked
 * too. The readers take a plain byte buffer, so short and empty buffers are cases here as well.
 */
#include "shared/adx/adx_header.h"

#include <gtest/gtest.h>

#include "support/adx_fixtures.h"

namespace {

using namespace testing_support;
namespace adx = shared::adx;

TEST(AdxHeader, RateKeyIsTheLowSixteenBitsOfTheRate) {
  struct Case {
    std::uint32_t rate;
    std::int32_t key;
  };
  // 96000 is 0x17700, whose low half 0x7700 is 30464; 65536 has nothing left in its low half.
  for (const Case c : {Case{22050, 22050}, {32000, 32000}, {44100, 44100}, {48000, 48000}, {96000, 30464}, {65535, 65535},
                       {65536, 0}}) {
    EXPECT_EQ(adx::RateKey(AdxHeader(2, c.rate)), c.key) << c.rate;
  }
  EXPECT_EQ(adx::ChannelCount(AdxHeader(2, 44100)), 2);
}

TEST(AdxHeader, BytesPastTheEndReadAsZero) {
  // The rate starts at byte 8, high byte first: 0, 0, 0xAC and a missing byte give 0xAC00.
  const Bytes eleven = Bytes{0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0xAC};
  EXPECT_EQ(adx::RateKey(eleven), 0xAC00);
  EXPECT_EQ(adx::ChannelCount(eleven), 2);
  EXPECT_EQ(adx::RateKey(Bytes{}), 0);
  EXPECT_EQ(adx::ChannelCount(Bytes{}), 0);
}

TEST(AdxHeader, MarkTestComparesSixBytesExactlyAtTheOffset) {
  const Bytes adxForm = AdxHeader(2, 44100);
  EXPECT_TRUE(adx::HasCriMarkAt(adxForm, 30));
  EXPECT_FALSE(adx::HasCriMarkAt(adxForm, 282));
  EXPECT_FALSE(adx::HasCriMarkAt(AdxHeader(2, 44100, 40), 30));
  Bytes upper = adxForm;
  upper[31] = 'C';  // "(C)CRI"
  EXPECT_FALSE(adx::HasCriMarkAt(upper, 30));
  EXPECT_FALSE(adx::HasCriMarkAt(Bytes(adxForm.begin(), adxForm.end() - 1), 30));  // cut short
}

TEST(AdxHeader, SearchFindsTheFirstMarkInTheFirst512Bytes) {
  Bytes twice = Join({AdxHeader(2, 44100, 100), BytesOf("(c)CRI")});
  EXPECT_EQ(adx::FindCriMark(twice), 100);
  EXPECT_EQ(adx::FindCriMark(BytesOf("(c)CRI")), 0);
  EXPECT_EQ(adx::FindCriMark(AdxHeader(1, 22050, 506)), 506);  // ends at byte 511
  // Six bytes from 507 would end at byte 512, one past the searched range.
  EXPECT_EQ(adx::FindCriMark(AdxHeader(1, 22050, 507)), std::nullopt);
  EXPECT_EQ(adx::FindCriMark(BytesOf("(c)cri")), std::nullopt);
}

TEST(AdxHeader, EndFrameAndForms) {
  EXPECT_TRUE(adx::IsEndFrame(EndFrame()));
  EXPECT_FALSE(adx::IsEndFrame(Frame(1)));
  EXPECT_FALSE(adx::IsEndFrame(Bytes{0x80, 0x01, 0x00}));
  // The gap is the distance between the two data starts, 288 - 36.
  EXPECT_EQ(adx::kSfaGapLength, 252);
  EXPECT_EQ(adx::kAdxForm.DataStart(), 36);
  EXPECT_EQ(adx::kSfaForm.DataStart(), 288);
  EXPECT_EQ(adx::kSfaForm.MarkOffsetBytes(), (std::array<std::uint8_t, 2>{0x01, 0x1C}));
  EXPECT_EQ(adx::kAdxForm.MarkOffsetBytes(), (std::array<std::uint8_t, 2>{0x00, 0x20}));
}

}  // namespace
