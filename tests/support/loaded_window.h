#pragma once
// A tool's window as Main shows it: the display name set, the Load handler run, the window shown
// and active (so focus checks work on the offscreen platform), and recording dialogs in place of
// real ones, so no test waits on a modal box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "shared/shell/guard.h"
#include "support/recording_dialogs.h"

namespace testing_support {

template <typename FormType>
class LoadedWindow : public ::testing::Test {
 protected:
  explicit LoadedWindow(const char* displayName) { shell::SetDisplayName(displayName); }

  void SetUp() override {
    form.Load();
    form.show();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
  }

  // Moves the focus with Tab presses, as a user reaches a control from the one that has it.
  void TabTo(QWidget* control) {
    for (int presses = 0; presses < 20 && !control->hasFocus(); ++presses) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(control->hasFocus()) << control->objectName().toStdString();
  }

  RecordingDialogs& dialogs = RecordingDialogs::Install();
  FormType form;
};

}  // namespace testing_support
