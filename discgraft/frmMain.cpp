/*
 * Builds the patcher's window and turns a click on Patch into one job. Each option's click handler
 * sets listPath_ and which boxes are enabled; the Patch handler then checks the files, reads the
 * boxes and picks the job by the checked option. The list path and the checked option are separate
 * state that must agree, so a new mode needs both a click handler and a branch in cmdPatch_Click.
 */
#include "frmMain.h"

#include "display_name.h"
#include "patch_jobs.h"
#include "platform/listing.h"
#include "shared/shell/guard.h"
#include "shared/shell/window_job_ui.h"

namespace discgraft {

frmMain::frmMain() : Form(kDisplayName, 249, 153) {
  Label1 = AddLabel("Label1", "Source ISO", {16, 16, 105, 19});
  txtSource = AddPathBox("txtSource", "C:\\track03.iso", {16, 32, 105, 19}, 0, shell::PathBox::File);
  Label2 = AddLabel("Label2", "Destination ISO", {16, 56, 105, 19});
  txtDest = AddPathBox("txtDest", "D:\\data.iso", {16, 72, 105, 19}, 1, shell::PathBox::File);
  Label3 = AddLabel("Label3", "New Extension", {16, 96, 105, 19});
  txtExt = AddTextBox("txtExt", "", {16, 112, 73, 19}, 2);
  txtTrim = AddTextBox("txtTrim", "", {96, 112, 25, 19}, 3);
  optDates = AddOption("optDates", "File Dates", {136, 16, 97, 17}, 4);
  optDirDates = AddOption("optDirDates", "Folder Dates", {136, 40, 97, 17}, 5);
  optVolume = AddOption("optVolume", "Volume Desc", {136, 64, 97, 17}, 6);
  optLBA = AddOption("optLBA", "LBA / Size", {136, 88, 97, 17}, 7);
  cmdPatch = AddButton("cmdPatch", "Patch", {136, 112, 97, 25}, 8);
  SetDefaultButton(cmdPatch);

  optDates->OnClick([this] { ChooseMode(true, "D:\\files.txt"); });
  optDirDates->OnClick([this] { ChooseMode(true, "D:\\folders.txt"); });
  optVolume->OnClick([this] { ChooseMode(true, ""); });
  optLBA->OnClick([this] { ChooseMode(false, "D:\\lba.txt"); });
  cmdPatch->OnClick([this] { cmdPatch_Click(); });
}

void frmMain::Load() { optDates->Choose(); }

// The source box and the extension and trim boxes are enabled in opposition: the extents job works
// inside the destination alone and is the one that builds new names.
void frmMain::ChooseMode(bool usesSource, const std::string& listPath) {
  txtSource->SetEnabled(usesSource);
  txtExt->SetEnabled(!usesSource);
  txtTrim->SetEnabled(!usesSource);
  listPath_ = listPath;
}

// Checks list, destination and source in that order and stops at the first one missing, so one
// click shows at most one message.
bool frmMain::FilesPresent() {
  const auto missing = [this](const std::string& path) {
    shell::ShowMessage(this, {path + " not found!", shared::MessageIcon::None, kDisplayName, shared::MessageKind::Failure});
    return false;
  };
  // An empty path means the mode reads no list, so there is nothing to look for.
  if (!listPath_.empty() && !platform::OrdinaryFileExists(listPath_)) return missing(listPath_);
  const std::string dest = txtDest->Text();
  if (!platform::OrdinaryFileExists(dest)) return missing(dest);
  const std::string source = txtSource->Text();
  // With LBA / Size chosen the source is never opened, so a stale path there must not block the
  // job.
  if (!optLBA->Checked() && !platform::OrdinaryFileExists(source)) return missing(source);
  return true;
}

void frmMain::cmdPatch_Click() {
  if (!FilesPresent()) return;
  cmdPatch->SetEnabled(false);
  shell::WindowJobUi ui(*this);
  const std::string source = txtSource->Text();
  const std::string dest = txtDest->Text();
  JobEnd end = JobEnd::Finished;
  if (optLBA->Checked()) {
    end = PatchExtents(listPath_, dest, txtTrim->Text(), txtExt->Text(), ui);
  } else if (optDates->Checked()) {
    end = PatchFileDates(listPath_, source, dest, ui);
  } else if (optDirDates->Checked()) {
    end = PatchFolderDates(listPath_, source, dest, ui);
  } else {
    // This job reports no JobEnd, so end keeps its initial Finished and the button is enabled
    // again below.
    PatchVolumeDescriptor(source, dest);
  }
  // An image without a root directory ends the tool, leaving the button disabled.
  if (end == JobEnd::EndTool) {
    shell::EndTool(1);
    return;
  }
  cmdPatch->SetEnabled(true);
}

}  // namespace discgraft
