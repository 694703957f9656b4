/*
 * Registers each tip twice with one tooltip window, by the control's handle and by a rectangle of
 * the parent window; only the rectangle has to be moved later.
 */
#include "tool_tips.h"

#include "platform/win32/wide_text.h"

namespace shell::win32 {

ToolTips::ToolTips(HWND window)
    : window_(window),
      tips_(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, GetModuleHandleW(nullptr), nullptr)) {}

void ToolTips::Add(HWND control, UINT_PTR place, const RECT& at, const std::string& tip) {
  std::wstring text = platform::win32::Wide(tip);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // TTF_IDISHWND makes uId a window handle, so this tool needs no rectangle; TTF_SUBCLASS lets the
  // tooltip watch the mouse itself, without the window relaying messages.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = window_;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = text.data();
  SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  TTTOOLINFOW onPlace{};
  onPlace.cbSize = sizeof onPlace;
  onPlace.uFlags = TTF_SUBCLASS;
  onPlace.hwnd = window_;
  onPlace.uId = place;
  onPlace.rect = at;
  onPlace.lpszText = text.data();
  SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&onPlace));
}

void ToolTips::Move(UINT_PTR place, const RECT& at) {
  TTTOOLINFOW onPlace{};
  onPlace.cbSize = sizeof onPlace;
  // The window and the id together name the tool, so both must match what Add registered.
  onPlace.hwnd = window_;
  onPlace.uId = place;
  onPlace.rect = at;
  SendMessageW(tips_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&onPlace));
}

}  // namespace shell::win32
