#pragma once
// Locales the tests run numbers under: the C locale, and one that writes decimals with a comma
// (scripts/setup.sh --test generates it).

namespace testing_support {

inline constexpr const char* kPointLocale = "C.UTF-8";
inline constexpr const char* kCommaLocale = "de_DE.UTF-8";

// The C library can make the locale here (it is installed).
bool LocaleAvailable(const char* name);

}  // namespace testing_support
