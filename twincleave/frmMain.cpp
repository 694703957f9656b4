/*
 * Lets the user type or browse to a folder, then on a click passes its text and one reused block
 * buffer to SplitFolder.
 */
#include "frmMain.h"

#include "display_name.h"
#include "shared/shell/modGlobal.h"
#include "shared/shell/window_job_ui.h"
#include "split_streams.h"

namespace twincleave {

frmMain::frmMain() : Form(kDisplayName, 225, 89) {
  txtDir = AddPathBox("txtDir", "C:\\Program Files\\benchkit\\work", {16, 16, 169, 19}, 0, shell::PathBox::Folder);
  cmdBrowse = AddButton("cmdBrowse", "...", {192, 16, 17, 19}, 1);
  cmdSplit = AddButton("cmdSplit", "Split", {16, 48, 89, 25}, 2);
  SetDefaultButton(cmdSplit);

  txtDir->SelectOnFocus();
  shell::BindBrowse(cmdBrowse, txtDir, [this](const std::string& path) { return shell::BrowseForFolderPath(this, path, "", false); });
  cmdSplit->OnClick([this] { cmdSplit_Click(); });
}

// Must run before a split: WriteOutputs throws on a block smaller than BlockSizeFor(1).
void frmMain::Load() { block_ = shared::BlockBuffer(kSplitBlockSize); }

void frmMain::cmdSplit_Click() {
  // A second run would share block_, so the button stays off until SplitFolder returns.
  cmdSplit->SetEnabled(false);
  shell::WindowJobUi ui(*this);
  SplitFolder(txtDir->Text(), ui, block_);
  cmdSplit->SetEnabled(true);
}

}  // namespace twincleave
