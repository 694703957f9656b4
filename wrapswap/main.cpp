/*
 * Passes shell::Main the converter's names and description, with a function that builds its
 * window.
 */
#include "display_name.h"
#include "frmMain.h"
#include "shared/shell/modControls.h"

int main(int argc, char** argv) {
  return shell::Main(argc, argv, {"wrapswap", wrapswap::kDisplayName, "turns ADX files into SFA files and back"},
                     [] { return std::make_unique<wrapswap::frmMain>(); });
}
