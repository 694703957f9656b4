// Test entry point for the Win32 windows' tests: the process is aware of each monitor's DPI, as
// the kit's programs are through their manifest, so the windows scale as theirs do.
#include <gtest/gtest.h>

#include "shared/shell/win32/windows_ui.h"

int main(int argc, char** argv) {
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
