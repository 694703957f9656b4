#pragma once
// The message pump of a window whose job runs: paint, timers, the system's messages and the
// messages other threads send (SendMessageTimeout) go through; the keys and mouse clicks of the
// user aimed at a busy window or its controls are dropped. System keys (Alt+F4, the system
// menu) and the window frame's mouse (its close box, moving it) go through too: a close they
// ask for is held by the form layer until the job ends.

#include "windows_ui.h"

namespace shell::win32 {

// A window whose input is dropped (true) until it is no more (false).
void MarkBusy(HWND window, bool busy);
// Runs every message that is there, then returns; a WM_QUIT is left for the loop that waits for
// it.
void PumpMessages();

}  // namespace shell::win32
