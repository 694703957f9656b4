#pragma once
// Locales the tests run numbers under: the C locale, and one that writes decimals with a comma
// (scripts/setup.sh --test generates it).

#include <string>
#include <vector>

namespace testing_support {

// Their names differ per host (locales.cpp, win32/locales.cpp): "C.UTF-8" and "de_DE.UTF-8"
// here, "C" and "German_Germany.1252" for the Windows C library.
extern const char* const kPointLocale;
extern const char* const kCommaLocale;

// The C library can make the locale here (it is installed).
bool LocaleAvailable(const char* name);

// Why a test that starts programs in the comma locale cannot, or nothing: it is not installed,
// or (on Windows itself) a program's locale is the user's setting, which no environment changes.
const char* WhyNoCommaLocaleForPrograms();

// The environment entries that start a program in `locale` (kPointLocale or kCommaLocale): LC_ALL
// here; none on Windows (see WhyNoCommaLocaleForPrograms).
std::vector<std::string> LocaleEnvironment(const char* locale);

}  // namespace testing_support
