#include "case_fold.h"

#include <algorithm>

namespace platform {

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && LowerAscii(a) == LowerAscii(b);
}

namespace {

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace

bool NameOrderLess(std::string_view a, std::string_view b) {
  // NTFS keeps a folder's names in the order of their upper-case forms, so that is the order
  // Windows lists them in: "_" (0x5F) comes after the letters.
  const std::string ua = UpperAscii(a), ub = UpperAscii(b);
  if (ua != ub) return ua < ub;
  return a < b;
}

}  // namespace platform
