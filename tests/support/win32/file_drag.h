#pragma once
// Files dragged over the screen as the shell drags them: OLE's DoDragDrop with a data object
// holding them as CF_HDROP (a DROPFILES block made with GlobalAlloc, as Explorer offers it),
// the pointer at one point for a few of the drag's rounds, then released there or the drag
// given up. The window under the point answers through the drop target it registered, and the
// system shows that answer as the cursor: what the drag source is told in GiveFeedback.

#include <string>
#include <vector>

#include "shared/shell/win32/windows_ui.h"

namespace testing_support {

struct DragOutcome {
  DWORD effectShown = DROPEFFECT_NONE;  // while the pointer was there: DROPEFFECT_NONE is the no-drop cursor
  bool dropped = false;                 // released and taken
};

// Runs on the thread of the window under the point, whose messages the drag's loop runs.
DragOutcome DragFiles(const std::vector<std::string>& paths, POINT screen, bool release = true);

// The middle of a window (a control), in screen coordinates.
POINT MiddleOf(HWND window);

}  // namespace testing_support
