#pragma once
// The JobUi a window hands to its job: its progress on the window's taskbar button, messages
// through the current services (owned by the window), the caption of the window, and a round of
// pending events.

#include "form.h"
#include "shared/job_ui.h"

namespace shell {

class WindowJobUi : public shared::JobUi {
 public:
  explicit WindowJobUi(Form& form) : form_(form) {}
  void ShowProgress(std::int64_t done, std::int64_t total) override { form_.ShowJobProgress(done, total); }
  void ShowByteProgress(std::int64_t done, std::int64_t total) override { form_.ShowJobByteProgress(done, total); }
  void ShowMessage(const shared::Message& message) override;
  void SetCaption(const std::string& caption) override;
  void ProcessPendingEvents() override;

 private:
  Form& form_;
};

// Shows a message box owned by the window.
void ShowMessage(const Form* owner, const shared::Message& message);

}  // namespace shell
