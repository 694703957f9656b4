#pragma once
// UTF-8, the kit's text inside, and UTF-16, what Windows counts and takes at its wide API.
// Bytes that are no UTF-8 become U+FFFD one by one, so every byte counts as one character.

#include <string>
#include <string_view>

namespace platform {

std::u16string Utf16Of(std::string_view utf8);
std::string Utf8Of(std::u16string_view utf16);

}  // namespace platform
