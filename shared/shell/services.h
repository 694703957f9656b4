#pragma once
// What the handlers of a window ask of the desktop: the modal dialogs and the event pump of the
// toolkit that draws the window, and starting a program. A windowed run takes them from its
// backend, a headless run answers them on the console, and tests install recording ones.

#include <memory>

#include "backend.h"
#include "platform/text_viewer.h"

namespace shell {

class Services : public ToolkitDialogs {
 public:
  // Starts a program in `folder` without waiting for it; false when it cannot be started.
  virtual bool StartProgram(const platform::ProgramCall& call, const std::string& folder) = 0;
};

// A backend's dialogs, with programs started by the host.
std::unique_ptr<Services> MakeToolkitServices(ToolkitDialogs& toolkit);

// Headless runs: messages and reports go to standard error as "TITLE: TEXT" and are answered
// OK; pickers return as if cancelled. Remembers whether a message reported a failure.
class ConsoleServices : public Services {
 public:
  void ShowMessage(const Form* owner, const shared::Message& message) override;
  std::optional<std::string> PickOpenFile(const Form* owner, const PickerRequest& request) override;
  std::optional<std::string> PickFolder(const Form* owner, const PickerRequest& request) override;
  void ReportRuntimeError(const Form* owner, const std::string& title, const std::string& report) override;
  void DoEvents() override {}
  bool StartProgram(const platform::ProgramCall& call, const std::string& folder) override;

  bool FailureShown() const { return failureShown_; }

 private:
  bool failureShown_ = false;
};

// The services in use: console ones until a backend or a test installs others.
Services& CurrentServices();
void SetServices(std::unique_ptr<Services> services);

}  // namespace shell
