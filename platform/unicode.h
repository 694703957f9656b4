#pragma once
// UTF-8, the kit's text inside, and UTF-16, what Windows counts and takes at its wide API.
// Bytes that are no UTF-8 become U+FFFD one by one, so every byte counts as one character.

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

std::u16string Utf16Of(std::string_view utf8);
std::string Utf8Of(std::u16string_view utf16);

// A path made from UTF-8 (on Windows std::filesystem would read a std::string in the code page,
// and lose every name outside it), and a path's UTF-8.
std::filesystem::path PathOfUtf8(std::string_view utf8);
std::string Utf8OfPath(const std::filesystem::path& path);

}  // namespace platform
