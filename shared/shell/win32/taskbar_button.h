#pragma once
// A window's button on the taskbar, showing how far its job has come (ITaskbarList3): the
// value, running without a measure, the error state, or nothing. Each call it makes is told to a
// recorder first, when a test installed one.

#include <functional>
#include <string>

#include "shared/job_ui.h"
#include "windows_ui.h"

namespace shell::win32 {

class TaskbarButton {
 public:
  explicit TaskbarButton(HWND window) : window_(window) {}
  ~TaskbarButton();
  TaskbarButton(const TaskbarButton&) = delete;
  TaskbarButton& operator=(const TaskbarButton&) = delete;

  void Show(const shared::Progress& progress);

 private:
  ITaskbarList3* Taskbar();
  void SetState(TBPFLAG state);
  void SetValue(std::int64_t done, std::int64_t total);

  HWND window_;
  ITaskbarList3* taskbar_ = nullptr;
  bool made_ = false;
  shared::Progress::State shownState_ = shared::Progress::State::None;
};

// Tests: every call as "SetProgressState TBPF_NORMAL" or "SetProgressValue 3 10", in order; an
// empty function stops recording.
void RecordTaskbarCalls(std::function<void(const std::string& call)> recorder);

}  // namespace shell::win32
