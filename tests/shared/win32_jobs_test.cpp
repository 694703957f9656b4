// The Win32 backend while a job runs, with real input: keys, typing and a click through
// SendInput during a job, and keys still queued when it ends, act on nothing; another thread's
// messages are answered throughout, so the system never takes the window for hung; the wait
// cursor shows over it and goes; the job's progress is shown on the taskbar. The job is made
// long at the host layer's seam (support/slow_job.h).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/pulse.h"
#include "shared/shell/win32/taskbar_button.h"
#include "shared/shell/window_job_ui.h"
#include "support/sample_form.h"
#include "support/slow_job.h"
#include "support/win32/shown_window.h"

namespace {

using namespace std::chrono_literals;
using testing_support::SampleForm;
using testing_support::SlowJob;
using Shown = testing_support::Win32Shown<SampleForm>;

// A left click in the middle of a window, as the mouse gives it (SendInput).
void SendClick(HWND target) {
  RECT area{};
  GetWindowRect(target, &area);
  const int x = (area.left + area.right) / 2, y = (area.top + area.bottom) / 2;
  const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN), height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  std::vector<INPUT> inputs(3);
  for (INPUT& input : inputs) {
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(x - left, 65535, width - 1);
    input.mi.dy = MulDiv(y - top, 65535, height - 1);
    input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
  }
  inputs[0].mi.dwFlags |= MOUSEEVENTF_MOVE;
  inputs[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
  inputs[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// The cursor the window sets where the mouse is over `control`, as the system asks it.
HCURSOR CursorOver(HWND control) {
  SendMessageW(control, WM_SETCURSOR, reinterpret_cast<WPARAM>(control), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  return GetCursor();
}

// Enter, Space, typing and a click on the job's button given during a job through SendInput,
// and Enter still queued as it ends, run no second job and change nothing; all the while the
// window answers another thread's messages (SendMessageTimeout) and the system never finds it
// hung (IsHungAppWindow); the wait cursor shows over it during the job only.
TEST(Win32Jobs, InputDuringAJobRunsNothingAndTheWindowAnswersThroughout) {
  Shown shown;
  auto& form = shown.form;
  const HWND window = shown.window->Handle();
  const HWND go = shown.Handle(form.go);
  const HCURSOR wait = LoadCursorW(nullptr, MAKEINTRESOURCEW(32514));  // IDC_WAIT
  const SlowJob slow(60, 100ms);  // about six seconds: the system would call a dead window hung
  std::atomic<bool> running = false;
  HCURSOR duringJob = nullptr;
  form.job = [&] {
    form.go->SetEnabled(false);
    running = true;
    slow();
    duringJob = CursorOver(shown.Handle(form.path));
    running = false;
    form.go->SetEnabled(true);
    // Enter on the box, still queued when the first job ends (posted as the keyboard posts it).
    if (form.presses > 1) return;
    PostMessageW(shown.Handle(form.path), WM_KEYDOWN, VK_RETURN, 0x001C0001);
    PostMessageW(shown.Handle(form.path), WM_KEYUP, VK_RETURN, 0xC01C0001);
  };
  std::atomic<bool> done = false;
  long longest = 0;
  bool hung = false, inputGiven = false;
  std::thread other([&] {
    while (!running && !done) std::this_thread::sleep_for(5ms);
    if (done) return;
    testing_support::SendKey(VK_RETURN);
    testing_support::SendKey(VK_SPACE);
    testing_support::SendText(L"typed");
    SendClick(go);
    inputGiven = true;
    while (running) {
      const auto start = std::chrono::steady_clock::now();
      DWORD_PTR answer = 0;
      SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer);
      longest = std::max<long>(longest, std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
      hung = hung || IsHungAppWindow(window);
      std::this_thread::sleep_for(20ms);
    }
  });
  const std::string text = form.path->Text();
  shown.Press(VK_RETURN);  // Enter in the path box presses Go
  done = true;
  other.join();
  testing_support::PumpMessages(*shown.window);

  EXPECT_TRUE(inputGiven);
  EXPECT_EQ(form.presses, 1);
  EXPECT_EQ(form.path->Text(), text);
  EXPECT_EQ(testing_support::TextOf(shown.Handle(form.path)), std::wstring(text.begin(), text.end()));
  EXPECT_LT(longest, 1500) << "the window left another thread's message waiting that long";
  EXPECT_FALSE(hung);
  EXPECT_EQ(duringJob, wait);
  EXPECT_NE(CursorOver(shown.Handle(form.path)), wait);
  // Afterwards the window takes input again.
  shown.Press(VK_RETURN);
  EXPECT_EQ(form.presses, 2);
}

// The progress a job reports goes to the window's taskbar button, in order: the value as it
// grows, and nothing once the job has ended; running without a measure where the job says
// nothing; the error state while a failed job's report shows.
TEST(Win32Jobs, TheTaskbarButtonShowsTheJobsProgress) {
  struct Case {
    const char* job;
    std::function<void(shared::JobUi&)> run;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"on files",
       [](shared::JobUi& ui) {
         ui.ShowProgress(1, 4);
         platform::Pulse();
         ui.ShowProgress(3, 4);
         platform::Pulse();
       },
       {"SetProgressState TBPF_NORMAL", "SetProgressValue 1 4", "SetProgressValue 3 4", "SetProgressState TBPF_NOPROGRESS"}},
      {"saying nothing", [](shared::JobUi&) { platform::Pulse(); }, {"SetProgressState TBPF_INDETERMINATE", "SetProgressState TBPF_NOPROGRESS"}},
      {"failing",
       [](shared::JobUi& ui) {
         ui.ShowProgress(2, 4);
         platform::Pulse();
         throw platform::RuntimeError(platform::ErrorNumber::DeviceIoError, "C:\\a.adx");
       },
       {"SetProgressState TBPF_NORMAL", "SetProgressValue 2 4", "SetProgressState TBPF_ERROR", "SetProgressValue 2 4",
        "SetProgressState TBPF_NOPROGRESS"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    Shown shown;
    std::vector<std::string> calls;
    shell::win32::RecordTaskbarCalls([&](const std::string& call) { calls.push_back(call); });
    shell::SetJobPulseInterval(0ms);
    shown.form.job = [&] {
      shell::WindowJobUi ui(shown.form);
      c.run(ui);
    };
    shown.Press(VK_RETURN);
    shell::SetJobPulseInterval(shell::kJobPulseInterval);
    shell::win32::RecordTaskbarCalls(nullptr);
    EXPECT_EQ(shown.form.presses, 1);
    EXPECT_EQ(calls, c.calls);
  }
}

}  // namespace
