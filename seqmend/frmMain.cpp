#include "frmMain.h"

#include "display_name.h"
#include "shared/shell/modGlobal.h"
#include "shared/shell/window_job_ui.h"

namespace seqmend {

frmMain::frmMain() : Form(kDisplayName, 225, 89) {
  // The list for Index, its folder for Batch: a dropped file or folder goes in as it is.
  txtOrdlist = AddPathBox("txtOrdlist", "C:\\Program Files\\benchkit\\ordlist.txt", {16, 16, 169, 19}, 0, shell::PathBox::FileOrFolder,
                          "Ordlist file you wish to reindex");
  cmdBrowse = AddButton("cmdBrowse", "...", {192, 16, 17, 19}, 1);
  cmdIndex = AddButton("cmdIndex", "Index", {16, 48, 89, 25}, 2, "Index the file");
  cmdBatch = AddButton("cmdBatch", "Batch", {120, 48, 65, 25}, 3);
  SetDefaultButton(cmdIndex);

  txtOrdlist->SelectOnFocus();
  shell::BindBrowse(cmdBrowse, txtOrdlist, [this](const std::string& path) { return shell::ShowOpenFile(this, path, "", "Text Files (*.txt)"); });
  cmdIndex->OnClick([this] { cmdIndex_Click(); });
  cmdBatch->OnClick([this] { cmdBatch_Click(); });
}

void frmMain::cmdIndex_Click() { RunIndex(txtOrdlist->Text()); }

void frmMain::RunIndex(const std::string& listPath) {
  cmdIndex->SetEnabled(false);
  shell::WindowJobUi ui(*this);
  IndexList(listPath, state_, ui);
  cmdIndex->SetEnabled(true);
}

void frmMain::cmdBatch_Click() {
  RunBatch(txtOrdlist->Text(), [this](const std::string& name) {
    txtOrdlist->SetText(name);
    // The collected name itself, not the box's text, in case a name does not survive as text.
    RunIndex(name);
    return state_.dotRemoved;
  });
}

}  // namespace seqmend
