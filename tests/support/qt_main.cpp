// Test entry point for window tests: a QApplication on the offscreen platform, styled like the
// tools, so windows are built and driven without a display and never wait on a real dialog.
#include <gtest/gtest.h>

#include <QApplication>

#include "shared/shell/modControls.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  shell::ApplyLook();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
