#pragma once
// Numbers typed into text boxes, read the way the tools have always read them: the number the
// text begins with (decimal with sign, fraction and exponent; "&H" hexadecimal and "&O" octal
// integers), blanks ignored anywhere, reading stopping at the first character that cannot
// continue the number; a text that does not begin with a number gives 0.

#include <cstdint>
#include <string_view>

namespace shared {

// The value the text begins with. A value too large for a double is the overflow error.
double ReadNumber(std::string_view text);

// Rounds to the nearest integer, halves to even (2048.5 gives 2048, 2049.5 gives 2050); a
// result outside the signed 32-bit range is the overflow error.
std::int32_t RoundToInt32(double value);

// ReadNumber, then RoundToInt32.
std::int32_t ReadInt32(std::string_view text);

}  // namespace shared
