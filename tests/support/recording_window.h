#pragma once
// A backend's window that draws nothing and notes, in order, what the form layer asked of it:
// what a real backend is asked to translate. Window tests run on it, without any toolkit.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "shared/shell/form.h"

namespace testing_support {

class RecordingWindow : public shell::WindowPeer {
 public:
  shell::ControlPeer* MakeControl(shell::Control& control) override;
  void Changed(shell::Property property) override;
  void DropFocus() override;
  void Close() override;
  void ShowBusy(bool busy) override;
  void Pump() override;
  void ShowProgress(const shared::Progress& progress) override;

  // "TakeFocus txtPath Tab", "Enabled cmdGo", "DropFocus", "Caption frmMain", "Close"...
  std::vector<std::string> calls;
  bool closed = false;
  // What the window showed of its jobs, in order, apart from `calls` (a job's pulses come by
  // time): "Busy", "Pump", "Progress 3/10" (Normal), "Progress Indeterminate", "Progress Error 3/10",
  // "Progress None", "NotBusy".
  std::vector<std::string> jobCalls;
  bool busy = false;
  std::function<void()> atPump;  // runs at each pump, as events then arriving would

  // How often `call` was made: a button that disables itself for its job shows each press as
  // two "Enabled cmdX" calls.
  int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

 private:
  std::vector<std::unique_ptr<shell::ControlPeer>> peers_;
};

// The form layer's names of keys, causes and properties, for messages and recorded calls.
std::string NameOf(shell::FocusCause cause);
std::string NameOf(shell::Property property);
// "3/10" (Normal), "Indeterminate", "Error 3/10", "None".
std::string NameOf(const shared::Progress& progress);

}  // namespace testing_support
