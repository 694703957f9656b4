#include "job_display.h"

#include "busy_input.h"

namespace shell::win32 {

namespace {

// IDC_WAIT, as the wide call takes it.
const LPCWSTR kWaitCursor = MAKEINTRESOURCEW(32514);

}  // namespace

JobDisplay::~JobDisplay() { MarkBusy(window_, false); }

void JobDisplay::ShowBusy(bool busy) {
  if (busy == busy_) return;
  if (busy) {
    busy_ = true;
    MarkBusy(window_, true);
    RefreshCursor();
    return;
  }
  // What the user gave during the job and is still queued goes now, not after the job.
  PumpMessages();
  MarkBusy(window_, false);
  busy_ = false;
  RefreshCursor();
}

bool JobDisplay::SetWaitCursor() const {
  if (!busy_ || GetWindow(window_, GW_ENABLEDPOPUP)) return false;
  SetCursor(LoadCursorW(nullptr, kWaitCursor));
  return true;
}

void JobDisplay::RefreshCursor() const {
  POINT at{};
  if (!GetCursorPos(&at)) return;
  const HWND under = WindowFromPoint(at);
  if (!under || (under != window_ && !IsChild(window_, under))) return;
  const auto hit = static_cast<WORD>(SendMessageW(under, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)));
  SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under), MAKELPARAM(hit, WM_MOUSEMOVE));
}

}  // namespace shell::win32
