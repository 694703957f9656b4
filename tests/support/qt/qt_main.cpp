// Test entry point for the Qt backend's tests: a QApplication on the offscreen platform, in the
// kit's look, so windows are built and driven without a display and never wait on a real
// dialog.
#include <gtest/gtest.h>

#include <QApplication>

#include "shared/shell/qt/look.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  shell::qt::ApplyLook();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
