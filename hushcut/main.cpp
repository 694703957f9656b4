/*
 * Hands the shell the tool's name, caption and description, and a factory for its window.
 */
#include "display_name.h"
#include "frmMain.h"
#include "shared/shell/modControls.h"

int main(int argc, char** argv) {
  return shell::Main(argc, argv, {"hushcut", hushcut::kDisplayName, "removes digital silence from the ends of WAV or RAW tracks"},
                     [] { return std::make_unique<hushcut::frmMain>(); });
}
