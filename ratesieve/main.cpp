#include "display_name.h"
#include "frmMain.h"
#include "shared/shell/modControls.h"

int main(int argc, char** argv) {
  return shell::Main(argc, argv, {"ratesieve", ratesieve::kDisplayName, "moves ADX files into sub-folders by sample rate (and channel count)"},
                     [] { return std::make_unique<ratesieve::frmMain>(); });
}
