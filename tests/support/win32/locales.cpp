/*
 * Names a point and a comma locale for the tests, checks whether a locale can be set, and says why
 * child programs cannot be given one.
 */
#include "support/locales.h"

#include <clocale>
#include <string>

namespace testing_support {

const char* const kPointLocale = "C";
const char* const kCommaLocale = "German_Germany.1252";

bool LocaleAvailable(const char* name) {
  // The Windows C library can only tell by making the locale current.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // The old name is held in a string because this call may overwrite the buffer setlocale
  // returned.
  const bool made = std::setlocale(LC_ALL, name) != nullptr;
  std::setlocale(LC_ALL, previous.c_str());
  return made;
}

const char* WhyNoCommaLocaleForPrograms() {
  return "a Windows program's locale is the user's setting (under wine, the Linux locale wine starts in), which the environment it is "
         "given does not change";
}

std::vector<std::string> LocaleEnvironment(const char*) { return {}; }

}  // namespace testing_support
