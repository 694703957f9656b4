#pragma once
// The window's part in the shell's drag and drop of files (registered with RegisterDragDrop):
// while files are dragged over the window it answers, point by point, with the form layer's
// answer, which the system shows as the drag's cursor (the no-drop cursor where a drop would
// be refused), and hands a drop to the form layer with the control under the point.

#include "shared/shell/win32/windows_ui.h"

namespace shell::win32 {

class Win32Window;

// Registers a drop target for the window's lifetime: revoked (and the window forgotten) when
// this goes, whoever still holds the target.
class DropRegistration {
 public:
  explicit DropRegistration(Win32Window& window);
  ~DropRegistration();
  DropRegistration(const DropRegistration&) = delete;
  DropRegistration& operator=(const DropRegistration&) = delete;

 private:
  class Target;
  Target* target_ = nullptr;
  HWND registered_ = nullptr;
};

}  // namespace shell::win32
