#include "frmMain.h"

#include "build_archive.h"
#include "display_name.h"
#include "platform/listing.h"
#include "platform/paths.h"
#include "shared/shell/modGlobal.h"
#include "shared/shell/window_job_ui.h"

namespace stackbind {

frmMain::frmMain() : Form(kDisplayName, 225, 113) {
  txtInput = AddPathBox("txtInput", "", {16, 16, 169, 19}, 0, shell::PathBox::File, "Input ALS file, containing list of files to link");
  cmdBrowse = AddButton("cmdBrowse", "...", {192, 16, 17, 19}, 1);
  optStandard = AddOption("optStandard", "Standard", {16, 48, 65, 17}, 2, 0, "Create a standard AFS file");
  optCompact = AddOption("optCompact", "Compact", {88, 48, 65, 17}, 3, 0, "Create a compact AFS file");
  txtSize = AddTextBox("txtSize", "2048", {160, 48, 49, 19}, 4, "Data boundary size, values other than 2048 may break compatibility!");
  cmdCreate = AddButton("cmdCreate", "Create", {16, 72, 89, 25}, 5);
  SetDefaultButton(cmdCreate);

  txtInput->SelectOnFocus();
  shell::BindBrowse(cmdBrowse, txtInput, [this](const std::string& path) { return shell::ShowOpenFile(this, path, "", "ALS Files (*.als)"); });
  optStandard->OnClick([this] { txtSize->SetEnabled(false); });
  optCompact->OnClick([this] { txtSize->SetEnabled(true); });
  cmdCreate->OnClick([this] { cmdCreate_Click(); });
}

void frmMain::Load() {
  optStandard->Choose();
  block_ = shared::BlockBuffer(shared::kBlockSize);
}

void frmMain::cmdCreate_Click() {
  cmdCreate->SetEnabled(false);
  const std::string path = txtInput->Text();
  if (path.empty() || !platform::OrdinaryFileExists(path)) {
    shell::ShowMessage(this, {"File not found!", shared::MessageIcon::Error, kDisplayName, shared::MessageKind::Failure});
  } else {
    // A bare name or "D:name" is found in the current folder of its drive: the job gets the
    // full path, whose folder it makes current.
    BuildArchive(platform::FullPathOf(path), optStandard->Checked(), txtSize->Text(), block_);
  }
  cmdCreate->SetEnabled(true);
}

}  // namespace stackbind
