#include "number_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/checked_math.h"

namespace shared {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

std::string WithoutBlanks(std::string_view text) {
  std::string compact;
  for (char c : text) {
    if (!IsBlank(c)) compact += c;
  }
  return compact;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

double ReadRadixInteger(std::string_view digits, int radix) {
  double value = 0;
  for (char c : digits) {
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : (radix == 16 && std::isxdigit(static_cast<unsigned char>(c))) ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                                                                                        : -1;
    if (digit < 0 || digit >= radix) break;
    value = value * radix + digit;
  }
  return value;
}

// The value of a text of the form [sign] digits [. digits] [e [sign] digits], with "." as the
// decimal point whatever the locale says. Too large for a double is the overflow error; too
// small gives 0.
double ParseDecimal(const std::string& number) {
  const std::size_t start = !number.empty() && number.front() == '+' ? 1 : 0;  // from_chars takes no "+"
  double value = 0;
  const auto [end, error] = std::from_chars(number.data() + start, number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Which way it fell out: the power of ten of its first significant digit.
    const std::size_t e = number.find('e');
    long exponent = e == std::string::npos ? 0 : std::strtol(number.c_str() + e + 1, nullptr, 10);
    const std::string mantissa = number.substr(start, e == std::string::npos ? std::string::npos : e - start);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstDigit = mantissa.find_first_of("123456789");
    const long shift = firstDigit < point ? static_cast<long>(point - firstDigit) : -static_cast<long>(firstDigit - point - 1);
    // strtol gives LONG_MAX or LONG_MIN for an exponent past its range, which the shift must not
    // carry further: the sum saturates, on the side both share.
    if (__builtin_add_overflow(exponent, shift, &exponent)) exponent = shift > 0 ? LONG_MAX : LONG_MIN;
    if (exponent > 0) platform::ThrowOverflow();
    return 0;
  }
  if (!std::isfinite(value)) platform::ThrowOverflow();
  return value;
}

}  // namespace

double ReadNumber(std::string_view text) {
  const std::string s = WithoutBlanks(text);
  if (s.size() >= 2 && s[0] == '&') {
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
    if (kind == 'H') return ReadRadixInteger(std::string_view(s).substr(2), 16);
    if (kind == 'O') return ReadRadixInteger(std::string_view(s).substr(2), 8);
    return ReadRadixInteger(std::string_view(s).substr(1), 8);
  }
  // The longest prefix of the form [sign] digits [. digits] [(E|D) [sign] digits].
  std::size_t i = 0;
  std::string number;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) number += s[i++], ++digits;
  if (i < s.size() && s[i] == '.') {
    number += s[i++];
    while (i < s.size() && IsDigit(s[i])) number += s[i++], ++digits;
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
    const std::size_t start = j;
    while (j < s.size() && IsDigit(s[j])) exponent += s[j++];
    if (j > start) number += exponent;
  }
  return ParseDecimal(number);
}

std::int32_t RoundToInt32(double value) {
  const double rounded = std::nearbyint(value);  // the default rounding mode: halves to even
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) platform::ThrowOverflow();
  return static_cast<std::int32_t>(rounded);
}

std::int32_t ReadInt32(std::string_view text) { return RoundToInt32(ReadNumber(text)); }

}  // namespace shared
