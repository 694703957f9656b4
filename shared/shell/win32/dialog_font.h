#pragma once
// The system's dialog font, MS Shell Dlg, as the Win32 backend's windows draw their controls in
// it at a window's DPI.

#include <string>

#include "windows_ui.h"

namespace shell::win32 {

// In pixels at 96 DPI: 10 (7.5 points, where 8 would be 11) so that the longest captions fit the
// windows' pixel sizes ("Pad tracks under 4 sec." in 137 pixels beside its mark), and 9 in the
// drop-down lists, whose button takes 17 of their 81 ("Silence to End").
inline constexpr int kFontPixels = 10;
inline constexpr int kListFontPixels = 9;

// The font of a height in pixels as drawn (at the window's DPI already).
HFONT DialogFontOfHeight(int height);
// The font of a size in pixels at 96 DPI, at a DPI.
HFONT DialogFont(int pixels, UINT dpi);
// How wide a text is drawn on one line in a font.
int TextWidth(HDC context, HFONT font, const std::string& text);

}  // namespace shell::win32
