/*
 * Turns a job's progress reports into calls on the shell's taskbar interface. Show compares each
 * report's state with the last one and sends the state only when it changed, then the value where
 * the state has one. SetState and SetValue tell the recorder first, then go through Taskbar, which
 * creates the interface on first use; when that gives null, they do nothing more.
 */
#include "taskbar_button.h"

namespace shell::win32 {

namespace {

// One recorder serves every button in the process; as a static inside the function it exists by
// the first call, whatever the start-up order.
std::function<void(const std::string&)>& Recorder() {
  static std::function<void(const std::string&)> recorder;
  return recorder;
}

const char* NameOf(TBPFLAG state) {
  switch (state) {
    case TBPF_NOPROGRESS: return "TBPF_NOPROGRESS";
    case TBPF_INDETERMINATE: return "TBPF_INDETERMINATE";
    case TBPF_NORMAL: return "TBPF_NORMAL";
    case TBPF_ERROR: return "TBPF_ERROR";
    case TBPF_PAUSED: return "TBPF_PAUSED";
  }
  return "?";
}

}  // namespace

void RecordTaskbarCalls(std::function<void(const std::string& call)> recorder) { Recorder() = std::move(recorder); }

TaskbarButton::~TaskbarButton() {
  if (taskbar_) taskbar_->Release();
}

ITaskbarList3* TaskbarButton::Taskbar() {
  if (!made_) {
    // Set before the attempt, so a failure is final: later calls get null at once instead of
    // trying COM again.
    made_ = true;
    // Made when first needed: long after the window's button is on the taskbar. A system
    // without a taskbar that offers it shows nothing.
    if (SUCCEEDED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&taskbar_))) && FAILED(taskbar_->HrInit())) {
      taskbar_->Release();
      taskbar_ = nullptr;
    }
  }
  return taskbar_;
}

void TaskbarButton::SetState(TBPFLAG state) {
  if (Recorder()) Recorder()(std::string("SetProgressState ") + NameOf(state));
  if (ITaskbarList3* taskbar = Taskbar()) taskbar->SetProgressState(window_, state);
}

void TaskbarButton::SetValue(std::int64_t done, std::int64_t total) {
  if (Recorder()) Recorder()("SetProgressValue " + std::to_string(done) + " " + std::to_string(total));
  if (ITaskbarList3* taskbar = Taskbar()) taskbar->SetProgressValue(window_, static_cast<ULONGLONG>(done), static_cast<ULONGLONG>(total));
}

void TaskbarButton::Show(const shared::Progress& progress) {
  using State = shared::Progress::State;
  // shownState_ starts as None, so a first report of None sends nothing; Normal at 3 of 10, then 4
  // of 10, sends one state and two values.
  const bool newState = progress.state != shownState_;
  shownState_ = progress.state;
  switch (progress.state) {
    case State::None:
      if (newState) SetState(TBPF_NOPROGRESS);
      break;
    case State::Indeterminate:
      if (newState) SetState(TBPF_INDETERMINATE);
      break;
    case State::Normal:
      if (newState) SetState(TBPF_NORMAL);
      SetValue(progress.done, progress.total);
      break;
    case State::Error:
      // The bar turns red where it stood; a job that never said how far it was shows it full.
      if (newState) SetState(TBPF_ERROR);
      if (progress.total > 0) {
        SetValue(progress.done, progress.total);
      } else {
        SetValue(1, 1);
      }
      break;
  }
}

}  // namespace shell::win32
