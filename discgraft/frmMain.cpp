/*
 * Builds the patcher's window and runs the job that the chosen option stands for. Clicking an
 * option goes through ChooseMode, which stores the list path and enables the boxes that mode uses.
 * Patch then checks that the needed files exist, reads the boxes and hands their texts to one of
 * four job functions. The job's result decides whether the window becomes usable again or the tool
 * ends.
 */
#include "frmMain.h"

#include "patch_jobs.h"
#include "platform/listing.h"
#include "shared/shell/guard.h"
#include "shared/shell/window_job_ui.h"

namespace discgraft {

namespace {


}  // namespace

frmMain::frmMain() : Form(kDisplayName, 249, 153) {
  Label1 = AddLabel("Label1", "Source ISO", {16, 16, 105, 19});
  txtSource = AddTextBox("txtSource", "C:\\track03.iso", {16, 32, 105, 19}, 0);
  Label2 = AddLabel("Label2", "Destination ISO", {16, 56, 105, 19});
  txtDest = AddTextBox("txtDest", "D:\\data.iso", {16, 72, 105, 19}, 1);
  Label3 = AddLabel("Label3", "New Extension", {16, 96, 105, 19});
  txtExt = AddTextBox("txtExt", "", {16, 112, 73, 19}, 2);
  txtTrim = AddTextBox("txtTrim", "", {96, 112, 25, 19}, 3);
  optDates = AddOption("optDates", "File Dates", {136, 16, 97, 17}, 4);
  optDirDates = AddOption("optDirDates", "Folder Dates", {136, 40, 97, 17}, 5);
  optVolume = AddOption("optVolume", "Volume Desc", {136, 64, 97, 17}, 6);
  optLBA = AddOption("optLBA", "LBA / Size", {136, 88, 97, 17}, 7);
  cmdPatch = AddButton("cmdPatch", "Patch", {136, 112, 97, 25}, 8);
  SetDefaultButton(cmdPatch);

  shell::OnClick(optDates, [this] { ChooseMode(true, "D:\\files.txt"); });
  shell::OnClick(optDirDates, [this] { ChooseMode(true, "D:\\folders.txt"); });
  shell::OnClick(optVolume, [this] { ChooseMode(true, ""); });
  shell::OnClick(optLBA, [this] { ChooseMode(false, "D:\\lba.txt"); });
  shell::OnClick(cmdPatch, [this] { cmdPatch_Click(); });
}

void frmMain::Load() { shell::Choose(optDates); }

// An empty listPath marks a mode without a list and makes FilesPresent skip that check. The source
// box is enabled opposite to the extension and trim boxes, since only the extent job takes those
// two.
void frmMain::ChooseMode(bool usesSource, const std::string& listPath) {
  txtSource->setEnabled(usesSource);
  txtExt->setEnabled(!usesSource);
  txtTrim->setEnabled(!usesSource);
  listPath_ = listPath;
}

// Checks list, destination and source in that order and reports just the first one missing.
bool frmMain::FilesPresent() {
  const auto missing = [this](const std::string& path) {
    shell::ShowMessage(this, {path + " not found!", shared::MessageIcon::None, kDisplayName, shared::MessageKind::Failure});
    return false;
  };
  if (!listPath_.empty() && !platform::OrdinaryFileExists(listPath_)) return missing(listPath_);
  const std::string dest = txtDest->text().toStdString();
  if (!platform::OrdinaryFileExists(dest)) return missing(dest);
  const std::string source = txtSource->text().toStdString();
  // PatchExtents works on the destination alone, so a missing source does not matter in that mode.
  if (!optLBA->isChecked() && !platform::OrdinaryFileExists(source)) return missing(source);
  return true;
}

void frmMain::cmdPatch_Click() {
  if (!FilesPresent()) return;
  cmdPatch->setEnabled(false);
  shell::WindowJobUi ui(*this);
  const std::string source = txtSource->text().toStdString();
  const std::string dest = txtDest->text().toStdString();
  // PatchVolumeDescriptor returns nothing, so its branch relies on this starting value.
  JobEnd end = JobEnd::Finished;
  if (optLBA->isChecked()) {
    // Trim comes before extension; both are strings, so swapped arguments would still compile.
    end = PatchExtents(listPath_, dest, txtTrim->text().toStdString(), txtExt->text().toStdString(), ui);
  } else if (optDates->isChecked()) {
    end = PatchFileDates(listPath_, source, dest, ui);
  } else if (optDirDates->isChecked()) {
    end = PatchFolderDates(listPath_, source, dest, ui);
  } else {
    PatchVolumeDescriptor(source, dest);
  }
  // An image without a root directory ends the tool, leaving the button disabled.
  if (end == JobEnd::EndTool) {
    shell::EndTool(1);
    return;
  }
  cmdPatch->setEnabled(true);
}

}  // namespace discgraft
