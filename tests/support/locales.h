#pragma once
// Locales the tests run numbers under: the C locale, and one that writes decimals with a comma
// (scripts/setup.sh --test generates it).

namespace testing_support {

// Their names differ per host (locales.cpp, win32/locales.cpp): "C.UTF-8" and "de_DE.UTF-8"
// here, "C" and "German_Germany.1252" for the Windows C library.
extern const char* const kPointLocale;
extern const char* const kCommaLocale;

// The C library can make the locale here (it is installed).
bool LocaleAvailable(const char* name);

}  // namespace testing_support
