#pragma once
// The Windows API's wide text (wchar_t, UTF-16 on Windows) to and from the kit's UTF-8: the one
// conversion every wide call of the host layer, the Win32 backend and their tests goes through.

#include <string>
#include <string_view>

#include "platform/unicode.h"

namespace platform::win32 {

inline std::wstring Wide(std::string_view utf8) {
  const std::u16string text = Utf16Of(utf8);
  return std::wstring(text.begin(), text.end());
}

inline std::string Narrow(std::wstring_view wide) {
  return Utf8Of(std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

}  // namespace platform::win32
