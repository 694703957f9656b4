/*
 * Lays out the window and, on a click, hands the two paths, the cleanup choice and the copy block
 * to Join.
 */
#include "frmMain.h"

#include "append.h"
#include "display_name.h"
#include "join.h"

namespace trackweld {

frmMain::frmMain() : Form(kDisplayName, 177, 121) {
  txtInput = AddPathBox("txtInput", "C:\\", {16, 16, 145, 19}, 0, shell::PathBox::Folder);
  txtOutput = AddPathBox("txtOutput", "D:\\", {16, 48, 145, 19}, 1, shell::PathBox::FolderPrefix);
  cmdJoin = AddButton("cmdJoin", "Join", {16, 80, 65, 25}, 2);
  chkCleanup = AddCheckBox("chkCleanup", "Cleanup", {96, 88, 65, 17}, 3);
  chkCleanup->SetChecked(true);

  cmdJoin->OnClick([this] { cmdJoin_Click(); });
}

// Must run before the first click, since Join copies through this block.
void frmMain::Load() { block_ = shared::BlockBuffer(shared::kBlockSize); }

void frmMain::cmdJoin_Click() {
  // Disabled while Join runs, so a click cannot start a second one.
  cmdJoin->SetEnabled(false);
  Join(txtInput->Text(), txtOutput->Text(), chkCleanup->Checked(), block_);
  cmdJoin->SetEnabled(true);
}

}  // namespace trackweld
