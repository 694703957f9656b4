// Path texts read the same way on every host.
#include <cctype>

#include "paths.h"

namespace platform {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::optional<char> DriveLetterOf(std::string_view text) {
  if (text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':') {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  }
  return std::nullopt;
}

}  // namespace platform
