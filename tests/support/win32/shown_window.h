#pragma once
// A form shown through the Win32 backend as Main shows it: Load run, the Win32 window made and
// shown in front, recording services in place of real dialogs (or the backend's own, the
// system's, which a test answers with a DialogUser: support/win32/dialog_user.h). Tests then
// give it real input: keys through SendInput, clicks as the mouse gives them, and pump its
// messages through the dialog manager as the program's message loop does.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "shared/shell/guard.h"
#include "shared/shell/services.h"
#include "shared/shell/window_backend.h"
#include "shared/shell/win32/win32_window.h"
#include "support/recording_dialogs.h"

namespace testing_support {

// Lets every pending message of the thread run, keys through the window's dialog manager.
void PumpMessages(shell::win32::Win32Window& window);

// A key pressed and released as the keyboard gives it (SendInput), with Shift held if asked, to
// the window in front; it arrives in the queue a moment later.
void SendKey(WORD key, bool shift = false);
// Text typed as the keyboard (or an input method) gives characters, one UTF-16 unit at a time,
// to the focused control of the window in front.
void SendText(const std::wstring& text);

// SendKey, then the window's messages pumped until the key has been handled.
void PressKey(shell::win32::Win32Window& window, WORD key, bool shift = false);

// A left click in the middle of a control, as the mouse gives it to the control.
void ClickOn(shell::win32::Win32Window& window, HWND control);

// Text typed into the focused control, a character at a time.
void TypeText(shell::win32::Win32Window& window, const std::wstring& text);

// The text of a window: a caption, a control's text.
std::wstring TextOf(HWND window);

// The control of the form whose window has the keyboard focus, or none.
const shell::Control* FocusedControl(const shell::win32::Win32Window& window, const shell::Form& form);

// The services a shown window's handlers use.
enum class Dialogs {
  Recorded,  // RecordingDialogs: what was asked is recorded, pickers answer as scripted
  System,    // the backend's own: the system's message boxes and pickers, answered by a user
};

template <typename FormType>
class Win32Shown {
 public:
  explicit Win32Shown(const char* displayName = "Sample", Dialogs shown = Dialogs::Recorded)
      : dialogs(shown == Dialogs::Recorded ? &RecordingDialogs::Install() : nullptr) {
    shell::SetDisplayName(displayName);
    int argc = 0;
    std::string error;
    backend = shell::LoadWindowBackend(argc, nullptr, "win32_windows_tests", &error);
    if (!dialogs) {
      shell::SetServices(shell::MakeToolkitServices(backend->Dialogs()));
      shell::SetToolEnding([this](int code) { endedWith = code; });
    }
    shell::Guard(&form, [this] { form.Load(); });
    auto peer = backend->MakeWindow(form, form.Input());
    window = static_cast<shell::win32::Win32Window*>(peer.get());
    form.Attach(std::move(peer));
    window->Show();
    SetForegroundWindow(window->Handle());
    PumpMessages(*window);
  }
  ~Win32Shown() {
    form.Detach();
    if (!dialogs) {  // nothing left that leads to the backend or to this window
      shell::SetServices(nullptr);
      shell::SetToolEnding(nullptr);
    }
  }

  HWND Handle(const shell::Control* control) const { return window->HandleOf(*control); }
  void Press(WORD key, bool shift = false) { PressKey(*window, key, shift); }
  void Click(const shell::Control* control) { ClickOn(*window, Handle(control)); }
  const shell::Control* Focused() const { return FocusedControl(*window, form); }

  RecordingDialogs* const dialogs;  // with Dialogs::Recorded
  std::optional<int> endedWith;      // with Dialogs::System: the tool's exit code once it ended
  std::unique_ptr<shell::Backend> backend;
  FormType form;
  shell::win32::Win32Window* window = nullptr;
};

}  // namespace testing_support
