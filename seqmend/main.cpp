/*
 * Hands the shell the tool's name, display name and description, with a factory for its window.
 */
#include "display_name.h"
#include "frmMain.h"
#include "shared/shell/modControls.h"

int main(int argc, char** argv) {
  return shell::Main(argc, argv, {"seqmend", seqmend::kDisplayName, "renumbers sort lists and drops trailing dots from their names"},
                     [] { return std::make_unique<seqmend::frmMain>(); });
}
