/*
 * Passes a job's messages, caption changes and event rounds on to the window and Qt.
 */
#include "window_job_ui.h"

#include <QApplication>

#include "dialogs.h"

namespace shell {

void ShowMessage(QWidget* owner, const shared::Message& message) { CurrentDialogs().ShowMessage(owner, message); }

void WindowJobUi::ShowMessage(const shared::Message& message) { shell::ShowMessage(&form_, message); }

void WindowJobUi::SetCaption(const std::string& caption) { form_.SetCaption(QString::fromStdString(caption)); }

// Handlers of the window can run inside this call, before the job goes on.
void WindowJobUi::ProcessPendingEvents() { QApplication::processEvents(); }

}  // namespace shell
