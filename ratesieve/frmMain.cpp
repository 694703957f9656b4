#include "frmMain.h"

#include "display_name.h"
#include "shared/shell/modGlobal.h"
#include "sort_by_rate.h"

namespace ratesieve {

frmMain::frmMain() : Form(kDisplayName, 225, 89) {
  txtDir = AddPathBox("txtDir", "C:\\Program Files\\benchkit\\work", {16, 16, 169, 19}, 0, shell::PathBox::Folder, "Directory containing ADX files");
  cmdBrowse = AddButton("cmdBrowse", "...", {192, 16, 17, 19}, 1);
  cmdSort = AddButton("cmdSort", "Sort", {16, 48, 89, 25}, 2, "Sort ADX files by sample rate");
  chkChannels = AddCheckBox("chkChannels", "Stereo/Mono", {120, 56, 89, 17}, 3, "Also sort by number of channels");
  SetDefaultButton(cmdSort);

  txtDir->SelectOnFocus();
  shell::BindBrowse(cmdBrowse, txtDir, [this](const std::string& path) { return shell::BrowseForFolderPath(this, path, "", false); });
  cmdSort->OnClick([this] { cmdSort_Click(); });
}

void frmMain::cmdSort_Click() {
  cmdSort->SetEnabled(false);
  SortFolder(txtDir->Text(), chkChannels->Checked());
  cmdSort->SetEnabled(true);
}

}  // namespace ratesieve
