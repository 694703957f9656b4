#pragma once
// A form shown through the Qt backend as Main shows it: Load run, Qt peers attached, the window
// shown and active (so focus checks work on the offscreen platform), recording services in
// place of real dialogs. Tests then send real Qt events to the widgets.

#include <QApplication>
#include <QTest>
#include <memory>

#include "shared/shell/guard.h"
#include "shared/shell/qt/qt_window.h"
#include "support/recording_dialogs.h"

namespace testing_support {

template <typename FormType>
class ShownWindow {
 public:
  explicit ShownWindow(const char* displayName = "Sample") {
    shell::SetDisplayName(displayName);
    shell::Guard(&form, [this] { form.Load(); });
    auto peer = std::make_unique<shell::qt::QtWindow>(form, form.Input());
    window = peer.get();
    form.Attach(std::move(peer));
    window->show();
    Activate();
  }

  void Activate() {
    QApplication::setActiveWindow(window);
    window->activateWindow();
    QApplication::processEvents();
  }

  // The widget a control is drawn with.
  template <typename W = QWidget>
  W* Widget(const shell::Control* control) const {
    return qobject_cast<W*>(window->WidgetOf(*control));
  }

  // Moves the focus with real Tab presses to the control's widget.
  void TabTo(const shell::Control* control) {
    QWidget* widget = Widget(control);
    for (int presses = 0; presses < 20 && !widget->hasFocus(); ++presses) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(widget->hasFocus()) << control->Name();
  }

  RecordingDialogs& dialogs = RecordingDialogs::Install();
  FormType form;
  shell::qt::QtWindow* window = nullptr;
};

}  // namespace testing_support
