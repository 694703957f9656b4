/*
 * Names a locale with a decimal point and one with a decimal comma, probes whether the host has
 * them, and builds the environment entry that puts a started program under one.
 */
#include "support/locales.h"

#include <locale.h>

namespace testing_support {

const char* const kPointLocale = "C.UTF-8";
const char* const kCommaLocale = "de_DE.UTF-8";

bool LocaleAvailable(const char* name) {
  // Building a locale object tests the name without changing the locale this process runs in.
  const locale_t made = ::newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
  if (made == static_cast<locale_t>(nullptr)) return false;
  ::freelocale(made);
  return true;
}

const char* WhyNoCommaLocaleForPrograms() {
  return LocaleAvailable(kCommaLocale) ? nullptr : "de_DE.UTF-8 is not installed (scripts/setup.sh --test makes it)";
}

std::vector<std::string> LocaleEnvironment(const char* locale) { return {std::string("LC_ALL=") + locale}; }

}  // namespace testing_support
