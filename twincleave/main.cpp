#include "frmMain.h"
#include "shared/shell/modControls.h"

int main(int argc, char** argv) {
  return shell::Main(argc, argv, {"twincleave", "Twincleave", "splits stereo ADX/SFA streams into left and right mono streams"},
                     [] { return std::make_unique<twincleave::frmMain>(); });
}
