/*
 * Checks the last values that the checked integer helpers accept and the first ones that raise
 * Overflow, then the texts a RuntimeError builds from its number and subject. Failing calls are
 * passed as lambdas, so that ThrownErrorNumber can run them and give back the number to compare.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/checked_math.h"
#include "platform/runtime_error.h"
#include "support/runtime_errors.h"

namespace {

using platform::ErrorNumber;
using platform::RuntimeError;
using testing_support::ThrownErrorNumber;

TEST(CheckedMath, SixteenAndThirtyTwoBitsRaiseOverflowAtTheirLimits) {
  EXPECT_EQ(platform::CheckedAdd<std::int16_t>(32766, 1), 32767);
  EXPECT_EQ(ThrownErrorNumber([] { platform::CheckedAdd<std::int16_t>(32767, 1); }), ErrorNumber::Overflow);
  // The range reaches one further below zero: -32768 still fits, while 256 * 128 = 32768 in the
  // next check is one too many.
  EXPECT_EQ(platform::CheckedMul<std::int16_t>(-128, 256), -32768);
  EXPECT_EQ(ThrownErrorNumber([] { platform::CheckedMul<std::int16_t>(256, 128); }), ErrorNumber::Overflow);

  EXPECT_EQ(platform::CheckedMul<std::int32_t>(2 * 44100 * 2, 4), 705600);
  EXPECT_EQ(ThrownErrorNumber([] { platform::CheckedAdd<std::int32_t>(std::numeric_limits<std::int32_t>::max(), 1); }), ErrorNumber::Overflow);
  EXPECT_EQ(ThrownErrorNumber([] { platform::CheckedSub<std::int32_t>(std::numeric_limits<std::int32_t>::min(), 1); }), ErrorNumber::Overflow);
  // 65536 * 32768 is 2^31, one more than the largest 32-bit value.
  EXPECT_EQ(ThrownErrorNumber([] { platform::CheckedMul<std::int32_t>(65536, 32768); }), ErrorNumber::Overflow);
  // The shift is done in 64 bits, so 2^31 exists intact before it is narrowed.
  EXPECT_EQ(ThrownErrorNumber([] { platform::CheckedNarrow<std::int32_t>(std::int64_t{1} << 31); }), ErrorNumber::Overflow);
  EXPECT_EQ(platform::CheckedNarrow<std::int16_t>(-32768), -32768);
}

TEST(RuntimeError, ReportNamesNumberDescriptionAndSubject) {
  const RuntimeError error(ErrorNumber::FileNotFound, "C:\\disc\\fixed.iso");
  EXPECT_EQ(error.Code(), 53);
  EXPECT_EQ(error.Description(), "File not found");
  // The subject follows on a line of its own.
  EXPECT_EQ(error.Report(), "Run-time error '53': File not found\nC:\\disc\\fixed.iso");
  EXPECT_EQ(platform::DescriptionOf(ErrorNumber::Overflow), "Overflow");
  EXPECT_EQ(platform::DescriptionOf(ErrorNumber::FileAlreadyExists), "File already exists");
  EXPECT_EQ(platform::DescriptionOf(ErrorNumber::PathNotFound), "Path not found");
}

}  // namespace
