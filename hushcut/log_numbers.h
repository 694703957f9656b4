#pragma once
// The numbers of the log: seconds with three decimals in the user's notation, sample counts
// as plain numbers.

#include <cstdint>
#include <string>
#include <string_view>

namespace hushcut {

// The pattern "0.000": at least one digit before the separator and exactly three after it,
// rounded to the nearest thousandth with a half away from zero. The value is first taken to
// its 15 significant digits, so a decimal half such as 4001 / 2000 = 2.0005 rounds up although
// its double lies just below it.
std::string FormatThousandths(double value, std::string_view decimalSeparator);

// A plain decimal number with "." as the point and up to 15 significant digits, never with an
// exponent: "132300", "176149.75", and no digit before the point below 1 (".25").
std::string FormatPlainNumber(double value);

// The decimal separator of the process's locale (what the user's settings give the tool).
std::string LocaleDecimalSeparator();

// numerator / denominator in double precision; a zero denominator is the run-time error
// "Division by zero", or "Overflow" for 0 / 0.
double Quotient(double numerator, double denominator);

}  // namespace hushcut
