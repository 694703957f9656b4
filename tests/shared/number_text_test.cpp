/*
 * Feeds texts to ReadInt32 and ReadNumber, which read the number a text begins with and ignore
 * what follows it. ReadInt32 also rounds to a whole number. A text without a number gives 0, while
 * a value too large is thrown as the overflow error.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/runtime_error.h"
#include "shared/text/number_text.h"
#include "support/locales.h"
#include "support/runtime_errors.h"

namespace {

using testing_support::ThrownErrorNumber;

TEST(NumberText, ReadsTheNumberATextBeginsWith) {
  // Halves go to the even neighbour: "2048.5" gives 2048, but "2049.5" gives 2050. Blanks, tabs
  // and line breaks between digits are skipped, and a bare & means octal like &O: 4 * 512 = 2048.
  struct Case {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"4096", 4096},     {"0", 0},       {"1", 1},           {"", 0},           {"abc", 0},        {"&H800", 2048},
      {"&h800", 2048},    {"&O4000", 2048}, {"&4000", 2048},  {"2048.5", 2048},  {"2049.5", 2050},  {"2k", 2},
      {" 2 0 4 8", 2048}, {"1e3", 1000},  {"1E+3", 1000},     {"25e-1", 2},      {"-7", -7},        {"+12", 12},
      {".5", 0},          {"1.5", 2},     {"-2.5", -2},       {"1e", 1},         {"3,000", 3},      {"\t9\n9", 99},
      {"-", 0},           {"&H", 0},      {"&HFFFFFFF", 268435455},
  };
  for (const auto& c : cases) EXPECT_EQ(shared::ReadInt32(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, ValuesPast32BitsAreTheOverflowError) {
  // Exponents past a long's range too, with digits that move them further.
  for (const char* text : {"2147483648", "-2147483649", "1e10", "&H80000000", "1e999", "8D99999999999999999999999999999", "12.5e9223372036854775807"}) {
    EXPECT_EQ(ThrownErrorNumber([&] { shared::ReadInt32(text); }), platform::ErrorNumber::Overflow) << text;
  }
  // Both ends of the range are still read; their outer neighbours failed above.
  EXPECT_EQ(shared::ReadInt32("2147483647"), 2147483647);
  EXPECT_EQ(shared::ReadInt32("-2147483648"), -2147483648);
  EXPECT_DOUBLE_EQ(shared::ReadNumber("2.75"), 2.75);
  EXPECT_DOUBLE_EQ(shared::ReadNumber("0.05e-99999999999999999999999"), 0);  // too small: 0
}

TEST(NumberText, ReadsTheSameInEveryLocaleWithAPointAsTheDecimalPoint) {
  if (!testing_support::LocaleAvailable(testing_support::kCommaLocale)) {
    GTEST_SKIP() << testing_support::kCommaLocale << " is not installed (scripts/setup.sh --test makes it)";
  }
  // Copied into a string, because a later setlocale call may overwrite the text the pointer refers
  // to.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  for (const char* locale : {testing_support::kPointLocale, testing_support::kCommaLocale}) {
    ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr) << locale;
    // Reading that followed a locale with a decimal comma would stop at the point and give 2049.
    EXPECT_EQ(shared::ReadInt32("2049.5"), 2050) << locale;
    EXPECT_EQ(shared::ReadInt32("1.5"), 2) << locale;
    EXPECT_EQ(shared::ReadInt32("3,000"), 3) << locale;  // a comma ends the number everywhere
    EXPECT_DOUBLE_EQ(shared::ReadNumber("2.75"), 2.75) << locale;
    EXPECT_DOUBLE_EQ(shared::ReadNumber("-.5e1"), -5) << locale;
    EXPECT_DOUBLE_EQ(shared::ReadNumber("1e-400"), 0) << locale;  // too small: 0, as before
    EXPECT_EQ(testing_support::ThrownErrorNumber([] { shared::ReadNumber("1e400"); }), platform::ErrorNumber::Overflow) << locale;
  }
  // The locale belongs to the whole process, so later tests would otherwise run in the last one
  // set here.
  std::setlocale(LC_ALL, previous.c_str());
}

}  // namespace
