#pragma once
// The system's message boxes and pickers for the form layer, each modal to the window that
// shows it, and its event pump.

#include "shared/shell/backend.h"

namespace shell::win32 {

class Win32Dialogs : public ToolkitDialogs {
 public:
  void ShowMessage(const Form* owner, const shared::Message& message) override;
  std::optional<std::string> PickOpenFile(const Form* owner, const PickerRequest& request) override;
  std::optional<std::string> PickFolder(const Form* owner, const PickerRequest& request) override;
  void ReportRuntimeError(const Form* owner, const std::string& title, const std::string& report) override;
  void DoEvents() override;
};

}  // namespace shell::win32
