/*
 * Collects a folder, a direction and a delete choice, and hands them to ConvertFolder with a block
 * buffer kept between runs. Clicking an option only relabels the window and the check box; the
 * direction itself is read from optToSfa at Convert.
 */
#include "frmMain.h"

#include "convert.h"
#include "display_name.h"
#include "shared/shell/modGlobal.h"

namespace wrapswap {

frmMain::frmMain() : Form(kDisplayName, 225, 104) {
  txtInput = AddPathBox("txtInput", "C:\\Program Files\\benchkit\\work", {16, 16, 169, 19}, 0, shell::PathBox::Folder, "Folder with with ADX/SFA files");
  cmdBrowse = AddButton("cmdBrowse", "...", {192, 16, 17, 19}, 1);
  optToSfa = AddOption("optToSfa", "ADX to SFA", {16, 40, 89, 17}, 2);
  optToAdx = AddOption("optToAdx", "SFA to ADX", {120, 40, 89, 17}, 3);
  cmdConvert = AddButton("cmdConvert", "Convert", {16, 64, 89, 25}, 4);
  chkDelete = AddCheckBox("chkDelete", "Delete ADX", {120, 72, 89, 17}, 5, "Converted files will be deleted");
  // Deletion starts switched on, so a run with untouched settings removes the sources it
  // converted, after their outputs are flushed.
  chkDelete->SetChecked(true);
  SetDefaultButton(cmdConvert);

  txtInput->SelectOnFocus();
  shell::BindBrowse(cmdBrowse, txtInput, [this](const std::string& path) { return shell::BrowseForFolderPath(this, path, "", false); });
  optToSfa->OnClick([this] {
    SetCaption(kDisplayName);
    chkDelete->SetCaption("Delete ADX");
  });
  optToAdx->OnClick([this] {
    SetCaption("Swapwrap");
    chkDelete->SetCaption("Delete SFA");
  });
  cmdConvert->OnClick([this] { cmdConvert_Click(); });
}

void frmMain::Load() {
  // A direction must be chosen up front: with neither option checked, cmdConvert_Click would run
  // ToAdx.
  optToSfa->Choose();
  block_ = shared::BlockBuffer(shared::kBlockSize);
}

void frmMain::cmdConvert_Click() {
  cmdConvert->SetEnabled(false);
  ConvertFolder(txtInput->Text(), optToSfa->Checked() ? Direction::ToSfa : Direction::ToAdx, chkDelete->Checked(), block_);
  cmdConvert->SetEnabled(true);
}

}  // namespace wrapswap
