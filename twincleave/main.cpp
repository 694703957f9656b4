/*
 * Starts the splitter: shell::Main gets its command name, display name, description and a function
 * that makes the window.
 */
#include "display_name.h"
#include "frmMain.h"
#include "shared/shell/modControls.h"

int main(int argc, char** argv) {
  return shell::Main(argc, argv, {"twincleave", twincleave::kDisplayName, "splits ADX/SFA streams (made for stereo ones) into left and right mono streams"},
                     [] { return std::make_unique<twincleave::frmMain>(); });
}
