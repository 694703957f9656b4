/*
 * Builds the trimming window and turns its controls into one TrimSettings for TrimTracks. The
 * constructor creates the controls and binds their handlers; Load fills the lists, sets the
 * defaults and makes the block buffer that each run borrows. A click on Trim runs the whole job
 * inside the handler and keeps the folder of its log in logFolder_, which the Log button and
 * Unload read later. Choices travel as enum values carried by the list items, not as captions.
 */
#include "frmMain.h"

#include "display_name.h"
#include "folder_check.h"
#include "log_numbers.h"
#include "platform/file_ops.h"
#include "platform/listing.h"
#include "platform/runtime_error.h"
#include "platform/text_viewer.h"
#include "shared/shell/modGlobal.h"
#include "shared/shell/services.h"
#include "shared/shell/window_job_ui.h"
#include "shared/text/path_text.h"
#include "trim_job.h"

namespace hushcut {

frmMain::frmMain() : Form(kDisplayName, 225, 209) {
  lblInput = AddLabel("lblInput", "Input Path", {16, 8, 177, 17});
  txtInput = AddPathBox("txtInput", "C:\\", {16, 24, 177, 19}, 0, shell::PathBox::Folder);
  cmdBrowseInput = AddButton("cmdBrowseInput", "...", {200, 24, 17, 19}, 1);
  lblOutput = AddLabel("lblOutput", "Output Path", {16, 48, 177, 17});
  txtOutput = AddPathBox("txtOutput", "D:\\", {16, 64, 177, 19}, 2, shell::PathBox::Folder);
  cmdBrowseOutput = AddButton("cmdBrowseOutput", "...", {200, 64, 17, 19}, 3);
  txtFormatIn = AddLabel("txtFormatIn", "Format In", {16, 88, 81, 17});
  lblFormatOut = AddLabel("lblFormatOut", "Format Out", {112, 88, 81, 17});
  cmbFormatIn = AddDropDown("cmbFormatIn", {16, 104, 81, 21}, 4);
  cmbFormatOut = AddDropDown("cmbFormatOut", {112, 104, 81, 21}, 5);
  lblProcess = AddLabel("lblProcess", "Process", {16, 128, 81, 17});
  cmbProcess = AddDropDown("cmbProcess", {16, 144, 81, 21}, 6);
  cmdTrim = AddButton("cmdTrim", "Trim", {112, 136, 81, 25}, 7);
  chkPad = AddCheckBox("chkPad", "Pad tracks under 4 sec.", {16, 168, 137, 17}, 8);
  cmdLog = AddButton("cmdLog", "Log", {152, 168, 41, 25}, 9);
  chkDelete = AddCheckBox("chkDelete", "Delete trimmed files", {16, 184, 137, 17}, 15);
  SetDefaultButton(cmdTrim);

  txtInput->SelectOnFocus();
  txtOutput->SelectOnFocus();
  shell::BindBrowse(cmdBrowseInput, txtInput, [this](const std::string& path) { return shell::BrowseForFolderPath(this, path, "", false); });
  shell::BindBrowse(cmdBrowseOutput, txtOutput, [this](const std::string& path) { return shell::BrowseForFolderPath(this, path, "", true); });
  cmbFormatIn->OnClick([this] { cmbFormatIn_Click(); });
  cmbProcess->OnClick([this] { cmbProcess_Click(); });
  cmdTrim->OnClick([this] { cmdTrim_Click(); });
  cmdLog->OnClick([this] { cmdLog_Click(); });
}

void frmMain::Load() {
  chkPad->SetChecked(true);
  cmdLog->SetEnabled(false);
  // TrimTracks refuses a buffer smaller than kBlockSize with an InternalError, so this must come
  // before the first Trim.
  copyBuffer_ = shared::BlockBuffer(shared::kBlockSize);
  // Both lists need the same items in the same order, because cmbFormatIn_Click copies the index
  // and not the format.
  for (shell::DropDown* formats : {cmbFormatIn, cmbFormatOut}) {
    formats->AddItem("WAV", static_cast<int>(TrackFormat::Wav));
    formats->AddItem("RAW", static_cast<int>(TrackFormat::Raw));
  }
  const std::pair<const char*, ProcessMode> modes[] = {{"Start + End", ProcessMode::StartAndEnd},
                                                       {"Start Only", ProcessMode::StartOnly},
                                                       {"End Only", ProcessMode::EndOnly},
                                                       {"Silence to End", ProcessMode::SilenceToEnd},
                                                       {"None", ProcessMode::None}};
  for (const auto& [caption, mode] : modes) cmbProcess->AddItem(caption, static_cast<int>(mode));
  cmbFormatIn->Choose(0);
  cmbProcess->Choose(0);
}

void frmMain::Unload() {
  // The last job's log, in its input folder; before any job, a log of the start-up folder.
  const std::string log = logFolder_.empty() ? kLogName : shared::AddBackslash(logFolder_) + kLogName;
  if (platform::IsOrdinaryFileExactly(log)) platform::DeleteFile(log);
}

ProcessMode frmMain::SelectedMode() const { return static_cast<ProcessMode>(cmbProcess->ItemData(cmbProcess->ListIndex())); }

void frmMain::cmbProcess_Click() {
  const auto mode = SelectedMode();
  // In SilenceToEnd the pad tick has no effect: PadFor returns the length of the moved silence
  // before it looks at that setting.
  chkPad->SetEnabled(mode != ProcessMode::SilenceToEnd && mode != ProcessMode::None);
}

// The output format follows the input format, yet can still be changed afterwards, since the
// output list has no handler that writes back.
void frmMain::cmbFormatIn_Click() { cmbFormatOut->SetListIndex(cmbFormatIn->ListIndex()); }

// The button stays disabled until a job has returned, so logFolder_ is set by the time this runs.
void frmMain::cmdLog_Click() {
  const platform::ProgramCall viewer = platform::TextViewerCall(logFolder_, kLogName);
  if (!shell::CurrentServices().StartProgram(viewer, logFolder_)) {
    throw platform::RuntimeError(platform::ErrorNumber::FileNotFound, viewer.program);
  }
}

void frmMain::cmdTrim_Click() {
  const std::string input = txtInput->Text();
  const std::string output = txtOutput->Text();
  // The text test catches " C:\Rips" against "c:\rips" without asking the disk, and two empty
  // texts as well; the second test catches one folder written in two ways, such as "C:\Rips" and
  // "C:\Rips\".
  if (FolderTextsEqual(input, output) || FoldersResolveToSame(input, output)) {
    shell::ShowMessage(this, {"Input and Output paths must be different", shared::MessageIcon::Information, kDisplayName, shared::MessageKind::Failure});
    return;
  }
  cmdTrim->SetEnabled(false);
  SetEnabled(false);  // the window takes no input, nor a close, while the job runs

  TrimSettings settings;
  settings.inputFolder = input;
  settings.outputFolder = output;
  settings.inputFormat = static_cast<TrackFormat>(cmbFormatIn->ItemData(cmbFormatIn->ListIndex()));
  settings.outputFormat = static_cast<TrackFormat>(cmbFormatOut->ItemData(cmbFormatOut->ListIndex()));
  settings.mode = SelectedMode();
  settings.pad = chkPad->Checked();
  settings.deleteInputs = chkDelete->Checked();
  settings.decimalSeparator = LocaleDecimalSeparator();
  shell::WindowJobUi ui(*this);
  // The job reports the full path of the folder it entered. The typed text would not do for Log
  // and Unload: the job makes the input folder current, so a relative "Rips" would afterwards mean
  // Rips inside Rips.
  logFolder_ = TrimTracks(settings, copyBuffer_, ui).logFolder;

  cmdLog->SetEnabled(true);
  cmdTrim->SetEnabled(true);
  SetEnabled(true);
}

}  // namespace hushcut
