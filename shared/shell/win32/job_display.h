#pragma once
// What a window shows while its job runs (the WindowPeer's ShowBusy and ShowProgress): once the
// form layer says it is busy, the user's input for it is dropped (busy_input.h) and the cursor
// over it is the wait cursor, unless a dialog of the job is in front; the job's progress shows on
// the window's taskbar button.

#include "shared/job_ui.h"
#include "taskbar_button.h"
#include "windows_ui.h"

namespace shell::win32 {

class JobDisplay {
 public:
  explicit JobDisplay(HWND window) : window_(window), taskbar_(window) {}
  ~JobDisplay();
  JobDisplay(const JobDisplay&) = delete;
  JobDisplay& operator=(const JobDisplay&) = delete;

  void ShowBusy(bool busy);
  void ShowProgress(const shared::Progress& progress) { taskbar_.Show(progress); }
  // The window's answer to WM_SETCURSOR (its controls ask it first): true when it set the wait
  // cursor.
  bool SetWaitCursor() const;

 private:
  // The cursor of whatever of the window lies under the mouse, as the system would set it.
  void RefreshCursor() const;

  HWND window_;
  bool busy_ = false;
  TaskbarButton taskbar_;
};

}  // namespace shell::win32
