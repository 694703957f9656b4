/*
 * Builds the window and starts the folder conversion with the direction, delete choice and buffer
 * it holds. The option handlers change only texts; the direction itself is read from the buttons
 * when Convert is clicked.
 */
#include "frmMain.h"

#include "convert.h"
#include "shared/shell/modGlobal.h"

namespace wrapswap {

frmMain::frmMain() : Form("Wrapswap", 225, 104) {
  txtInput = AddTextBox("txtInput", "C:\\Program Files\\benchkit\\work", {16, 16, 169, 19}, 0, "Folder with with ADX/SFA files");
  cmdBrowse = AddButton("cmdBrowse", "...", {192, 16, 17, 19}, 1);
  optToSfa = AddOption("optToSfa", "ADX to SFA", {16, 40, 89, 17}, 2);
  optToAdx = AddOption("optToAdx", "SFA to ADX", {120, 40, 89, 17}, 3);
  cmdConvert = AddButton("cmdConvert", "Convert", {16, 64, 89, 25}, 4);
  chkDelete = AddCheckBox("chkDelete", "Delete ADX", {120, 72, 89, 17}, 5, "Converted files will be deleted");
  // Deleting is the default, so sources that were converted go unless the user clears this.
  chkDelete->setChecked(true);
  SetDefaultButton(cmdConvert);

  shell::SelectOnFocus(txtInput);
  shell::BindBrowse(cmdBrowse, txtInput, [this](const QString& path) { return shell::BrowseForFolderPath(this, path, "", false); });
  shell::OnClick(optToSfa, [this] {
    SetCaption("Wrapswap");
    chkDelete->setText("Delete ADX");
  });
  shell::OnClick(optToAdx, [this] {
    SetCaption("Swapwrap");
    chkDelete->setText("Delete SFA");
  });
  shell::OnClick(cmdConvert, [this] { cmdConvert_Click(); });
}

void frmMain::Load() {
  // A direction must be chosen before the first click: with neither option checked, the conversion
  // would run as ToAdx.
  shell::Choose(optToSfa);
  block_ = shared::BlockBuffer(kBlockSize);
}

void frmMain::cmdConvert_Click() {
  cmdConvert->setEnabled(false);
  ConvertFolder(txtInput->text().toStdString(), optToSfa->isChecked() ? Direction::ToSfa : Direction::ToAdx, chkDelete->isChecked(),
                block_);
  cmdConvert->setEnabled(true);
}

}  // namespace wrapswap
