/*
 * Starts the tool by handing shell::Main its names, its description and a maker for its window.
 */
#include "display_name.h"
#include "frmMain.h"
#include "shared/shell/modControls.h"

int main(int argc, char** argv) {
  return shell::Main(argc, argv, {"trackweld", trackweld::kDisplayName, "joins fixed.iso, zero filling and a track image into one disc image"},
                     [] { return std::make_unique<trackweld::frmMain>(); });
}
