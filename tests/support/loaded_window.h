#pragma once
// A tool's window as Main shows it: the display name set, the Load handler run, the window shown
// and active (so focus checks work on the offscreen platform), and recording dialogs in place of
// real ones, so no test waits on a modal box.

#include <gtest/gtest.h>

#include <QApplication>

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

  RecordingDialogs& dialogs = RecordingDialogs::Install();
  FormType form;
};

}  // namespace testing_support
