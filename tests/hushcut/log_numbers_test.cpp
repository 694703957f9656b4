/*
 * Holds number formatting to exact texts: tables of doubles go through FormatThousandths, once
 * with a point and once with a comma, and through FormatPlainNumber, and Quotient is made to fail
 * with a divisor of zero.
 */
#include <gtest/gtest.h>

#include "log_numbers.h"
#include "platform/runtime_error.h"
#include "support/runtime_errors.h"

namespace {

using namespace hushcut;
using testing_support::ThrownErrorNumber;

// A value that rounds to zero loses its sign: -0.0004 gives 0.000, while -0.0015 keeps its minus
// as -0.002. Whole seconds are not grouped, so 48695 has no separator in it.
TEST(LogNumbers, SecondsWithThreeDecimalsHalfAwayFromZero) {
  struct Case {
    double value;
    const char* dot;
    const char* comma;
  } cases[] = {
      {0, "0.000", "0,000"},
      {1, "1.000", "1,000"},
      {44100.0 / 44100, "1.000", "1,000"},
      {132300.0 / 44100, "3.000", "3,000"},
      {22.0 / 44100, "0.000", "0,000"},         // 0.000498...
      {23.0 / 44100, "0.001", "0,001"},         // 0.000521...
      {1.0 / 2000, "0.001", "0,001"},           // an exact half
      {4001.0 / 2000, "2.001", "2,001"},        // a decimal half whose double lies just below
      {0.0015, "0.002", "0,002"},
      {0.0025, "0.003", "0,003"},               // away from zero, not to even
      {3.9995, "4.000", "4,000"},               // the carry reaches the whole seconds
      {9.9996, "10.000", "10,000"},
      {1234.5678, "1234.568", "1234,568"},
      {48695.1234, "48695.123", "48695,123"},
      {-0.0015, "-0.002", "-0,002"},
      {-0.0004, "0.000", "0,000"},
      {1e-20, "0.000", "0,000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatThousandths(c.value, "."), c.dot) << c.value;
    EXPECT_EQ(FormatThousandths(c.value, ","), c.comma) << c.value;
  }
}

// Texts carry up to 15 significant digits and no zero before the point. Zeros right after the
// point do not count towards the 15, so 1 / 65534 takes 19 decimals.
TEST(LogNumbers, SamplesAsPlainNumbers) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {132300, "132300"},
      {0.25, ".25"},
      {0.5, ".5"},
      {176149.75, "176149.75"},
      {2147483647.0 / 2, "1073741823.5"},
      {1.0 / 3, ".333333333333333"},
      {2.0 / 3, ".666666666666667"},
      {100000.0 / 3, "33333.3333333333"},
      {1.0 / 65534, ".0000152592547379986"},
      {-0.5, "-.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatPlainNumber(c.value), c.text) << c.value;
}

TEST(LogNumbers, QuotientByZeroIsARunTimeError) {
  EXPECT_DOUBLE_EQ(Quotient(1, 4), 0.25);
  // 5 / 0 and 0 / 0 are two different errors, DivisionByZero and Overflow.
  for (auto [numerator, error] : {std::pair{5.0, platform::ErrorNumber::DivisionByZero}, std::pair{0.0, platform::ErrorNumber::Overflow}}) {
    EXPECT_EQ(ThrownErrorNumber([&] { Quotient(numerator, 0); }), error);
  }
}

}  // namespace
