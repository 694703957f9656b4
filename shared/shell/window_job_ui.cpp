/*
 * Passes a job's messages to the current services, with its window as owner, and its caption and
 * event requests to the form.
 */
#include "window_job_ui.h"

#include "services.h"

namespace shell {

void ShowMessage(const Form* owner, const shared::Message& message) { CurrentServices().ShowMessage(owner, message); }

void WindowJobUi::ShowMessage(const shared::Message& message) { shell::ShowMessage(&form_, message); }

void WindowJobUi::SetCaption(const std::string& caption) { form_.SetCaption(caption); }

void WindowJobUi::ProcessPendingEvents() { form_.ProcessPendingEvents(); }

}  // namespace shell
