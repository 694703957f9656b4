#pragma once
// Letter case as a Windows file system sees it: names compare without regard to ASCII case.

#include <string>
#include <string_view>

namespace platform {

std::string LowerAscii(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// Orders names the way listings come, as NTFS orders a folder: by their upper-case form, then
// by bytes (names apart only in letter case, which one Windows folder cannot hold).
bool NameOrderLess(std::string_view a, std::string_view b);

}  // namespace platform
