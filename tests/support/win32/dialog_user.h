#pragma once
// A user at the system's modal dialogs (message boxes, pickers) that a test's own thread shows.
// Such a dialog blocks the thread until it closes, so the user acts from inside the dialog's
// modal loop: a thread timer, which every modal loop dispatches, runs the user's steps one after
// the other, each tried at every tick until it is done. Every visit is bounded: past its time
// limit each dialog still open on the thread is cancelled, so a test never hangs on one, and
// a dialog that will not close even then ends the test program, saying so.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "shared/shell/win32/windows_ui.h"

namespace testing_support {

// A dialog box (the system's dialog class "#32770", as message boxes and pickers are) that is
// the active window of this thread and owned by `owner`, or none.
HWND DialogInFront(HWND owner);

struct DialogStep {
  std::string what;  // said when the visit ends before this step was done
  // Tried at each tick until it returns true; `waited` is the time since the step was first tried.
  std::function<bool(std::chrono::milliseconds waited)> done;
};

class DialogUser {
 public:
  explicit DialogUser(std::vector<DialogStep> steps, std::chrono::milliseconds limit = std::chrono::seconds(20));
  ~DialogUser();
  DialogUser(const DialogUser&) = delete;
  DialogUser& operator=(const DialogUser&) = delete;

  // Every step was done within the time limit. Asked once the modal call has returned.
  ::testing::AssertionResult Finished() const;

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  void Act();

  std::vector<DialogStep> steps_;
  std::size_t next_ = 0;
  std::chrono::steady_clock::time_point deadline_, stepBegan_;
  bool timedOut_ = false, acting_ = false;
  std::string leftOpen_;  // the dialogs open when the time limit passed
  UINT_PTR timer_ = 0;
};

// Steps of a user at a dialog. `dialog` is read when the step runs, so a step may follow one that
// found the dialog.

// Waits for a dialog of `owner` in front, and keeps it in `dialog`.
DialogStep Await(const HWND& owner, HWND& dialog, std::string what);
// Looks at the dialog in front (reads what it shows) without acting on it.
DialogStep Look(const HWND& dialog, std::function<void(HWND)> look);
// Presses a key on the dialog, once it is in front and has the keyboard.
DialogStep Press(const HWND& dialog, WORD key);
// Types text into the dialog's focused control; done once the control shows it.
DialogStep Type(const HWND& dialog, std::wstring text);

}  // namespace testing_support
