#include "dialog_font.h"

#include <cstring>

#include "platform/win32/wide_text.h"

namespace shell::win32 {

HFONT DialogFontOfHeight(int height) {
  LOGFONTW font{};
  font.lfHeight = -height;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = CLEARTYPE_QUALITY;
  std::wcscpy(font.lfFaceName, L"MS Shell Dlg");
  return CreateFontIndirectW(&font);
}

HFONT DialogFont(int pixels, UINT dpi) { return DialogFontOfHeight(MulDiv(pixels, static_cast<int>(dpi), 96)); }

int TextWidth(HDC context, HFONT font, const std::string& text) {
  const HGDIOBJ old = SelectObject(context, font);
  RECT extent{};
  const std::wstring wide = platform::win32::Wide(text);
  DrawTextW(context, wide.c_str(), static_cast<int>(wide.size()), &extent, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(context, old);
  return extent.right - extent.left;
}

}  // namespace shell::win32
