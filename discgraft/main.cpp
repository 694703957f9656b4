/*
 * Gives the shell the tool's names, its description and a factory for the main window.
 */
#include "display_name.h"
#include "frmMain.h"
#include "shared/shell/modControls.h"

int main(int argc, char** argv) {
  return shell::Main(argc, argv, {"discgraft", discgraft::kDisplayName, "copies dates, extents and the volume descriptor between ISO images"},
                     [] { return std::make_unique<discgraft::frmMain>(); });
}
