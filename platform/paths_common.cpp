// Path texts read the same way on every host.
#include "paths_common.h"

#include <cctype>

#include "case_fold.h"
#include "paths.h"

namespace platform {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsRooted(std::string_view text) { return !text.empty() && IsSeparator(text.front()); }

std::optional<char> DriveLetterOf(std::string_view text) {
  if (text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':') {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  }
  return std::nullopt;
}

std::size_t LastSeparatorAt(std::string_view text) {
  for (std::size_t i = text.size(); i > 0; --i) {
    if (IsSeparator(text[i - 1])) return i - 1;
  }
  return std::string_view::npos;
}

std::size_t LastPartStart(std::string_view text) {
  if (const std::size_t separator = LastSeparatorAt(text); separator != std::string_view::npos) return separator + 1;
  return DriveLetterOf(text) ? 2 : 0;
}

void EnterFolder(std::string_view folder) {
  MakeDriveCurrent(folder);
  MakeFolderCurrent(folder);
}

std::string FoundName(std::string_view text) {
  const std::size_t start = LastPartStart(text);
  const std::string_view typed = text.substr(start);
  if (typed.empty() || typed == "." || typed == "..") return std::string(text);
  // Only a respelling in letter case: a name the system found otherwise (a short 8.3 name, a
  // trailing dot it ignores) stays as the user typed it.
  const auto stored = StoredNameOf(text);
  if (!stored || !EqualsIgnoreCase(*stored, typed)) return std::string(text);
  return std::string(text.substr(0, start)) + *stored;
}

}  // namespace platform
