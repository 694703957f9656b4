#pragma once
// A backend's window that draws nothing and notes, in order, what the form layer asked of it:
// what a real backend is asked to translate. Window tests run on it, without any toolkit.

#include <algorithm>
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

  // "TakeFocus txtPath Tab", "Enabled cmdGo", "DropFocus", "Caption frmMain", "Close"...
  std::vector<std::string> calls;
  bool closed = false;

  // How often `call` was made: a button that disables itself for its job shows each press as
  // two "Enabled cmdX" calls.
  int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

 private:
  std::vector<std::unique_ptr<shell::ControlPeer>> peers_;
};

// The form layer's names of keys, causes and properties, for messages and recorded calls.
std::string NameOf(shell::FocusCause cause);
std::string NameOf(shell::Property property);

}  // namespace testing_support
