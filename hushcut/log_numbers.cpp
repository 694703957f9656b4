/*
 * Turns doubles into log text by working on decimal digits instead of binary fractions. ToDecimal
 * splits a value into digits and a point position, and both formatters read these through
 * Decimal::At, so neither needs a special case for places outside the digits.
 */
#include "log_numbers.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>

#include "platform/runtime_error.h"

namespace hushcut {

namespace {

// A finite value as its 15 significant digits: digits[0..pointPosition) stand before the
// point and the rest after it; places outside the digits are zeros.
struct Decimal {
  bool negative = false;
  std::string digits;
  int pointPosition = 0;

  // Values below 0.1 lead to negative indexes: 0.05 has pointPosition -1, so At(-1) is the zero
  // between the point and the 5.
  char At(int index) const { return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(index)] : '0'; }
};

Decimal ToDecimal(double value) {
  // Infinity and NaN have no digits or exponent to split below.
  if (!std::isfinite(value)) throw platform::RuntimeError(platform::ErrorNumber::Overflow);
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 14);
  std::string_view all(text, static_cast<std::size_t>(result.ptr - text));  // "-d.ddddddddddddddde+XX"
  Decimal decimal;
  if (all.front() == '-') {
    decimal.negative = true;
    all.remove_prefix(1);
  }
  const auto e = all.find('e');
  for (char c : all.substr(0, e)) {
    if (c != '.') decimal.digits += c;
  }
  // Scientific notation keeps one digit before the point, hence the + 1: 132300 has exponent +05
  // and gets pointPosition 6.
  decimal.pointPosition = std::atoi(std::string(all.substr(e + 1)).c_str()) + 1;
  return decimal;
}

// Adds one to a run of decimal digits.
void Increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  // Reached only when every digit was 9: 9999 has become 0000 and now grows to 10000.
  digits.insert(digits.begin(), '1');
}

}  // namespace

std::string FormatThousandths(double value, std::string_view decimalSeparator) {
  const Decimal decimal = ToDecimal(value);
  const int point = decimal.pointPosition;
  // The value in thousandths, as digits: the whole part (at least "0") and three decimals.
  std::string thousandths;
  if (point <= 0) thousandths = "0";
  for (int i = 0; i < point; ++i) thousandths += decimal.At(i);
  for (int i = point; i < point + 3; ++i) thousandths += decimal.At(i);
  // For 2.0005 the digits so far are 2000 and the next is 5, giving 2001.
  if (decimal.At(point + 3) >= '5') Increment(thousandths);

  // Split only after rounding, because a carry can lengthen the whole part: 9.9996 gives 10000, so
  // 10 and 000.
  std::string whole = thousandths.substr(0, thousandths.size() - 3);
  const auto firstNonZero = whole.find_first_not_of('0');
  whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);
  // Tested on the rounded digits, so -0.0004 gives 0.000 without a sign.
  const bool zero = thousandths.find_first_not_of('0') == std::string::npos;
  return (decimal.negative && !zero ? "-" : "") + whole + std::string(decimalSeparator) + thousandths.substr(thousandths.size() - 3);
}

std::string FormatPlainNumber(double value) {
  Decimal decimal = ToDecimal(value);
  const auto lastNonZero = decimal.digits.find_last_not_of('0');
  if (lastNonZero == std::string::npos) return "0";
  // Dropped zeros before the point come back through At: 132300 keeps only 1323, and the loop up
  // to point 6 adds two zeros.
  decimal.digits.erase(lastNonZero + 1);
  const int point = decimal.pointPosition;
  const int count = static_cast<int>(decimal.digits.size());
  std::string text = decimal.negative ? "-" : "";
  for (int i = 0; i < point; ++i) text += decimal.At(i);
  if (count > point) {
    text += '.';
    for (int i = point; i < count; ++i) text += decimal.At(i);
  }
  return text;
}

std::string LocaleDecimalSeparator() {
  const std::lconv* conventions = std::localeconv();
  if (!conventions || !conventions->decimal_point || !*conventions->decimal_point) return ".";
  return conventions->decimal_point;
}

double Quotient(double numerator, double denominator) {
  // Floating-point division would not fail here but yield infinity or NaN, which ToDecimal reports
  // as an overflow in both cases.
  if (denominator == 0) {
    throw platform::RuntimeError(numerator == 0 ? platform::ErrorNumber::Overflow : platform::ErrorNumber::DivisionByZero);
  }
  return numerator / denominator;
}

}  // namespace hushcut
