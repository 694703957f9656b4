#include "display_name.h"
#include "frmMain.h"
#include "shared/shell/modControls.h"

int main(int argc, char** argv) {
  return shell::Main(argc, argv, {"stackbind", stackbind::kDisplayName, "builds an AFS archive from an ALS list"},
                     [] { return std::make_unique<stackbind::frmMain>(); });
}
