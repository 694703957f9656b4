/*
 * Builds the trimmer's window, gathers its choices into one settings record and runs the trim job
 * on them. The constructor lays out the controls and binds the clicks; Load then fills the lists
 * and creates the copy buffer, which must happen before the first trim. cmdTrim_Click compares the
 * two folders, locks the window, calls TrimTracks and keeps the log folder it returns, from which
 * cmdLog_Click opens the log. While the job works, running_ makes closeEvent refuse to close the
 * window.
 */
#include "frmMain.h"

#include <QCloseEvent>
#include <QProcess>

#include "folder_check.h"
#include "log_numbers.h"
#include "platform/file_ops.h"
#include "platform/listing.h"
#include "platform/runtime_error.h"
#include "platform/text_viewer.h"
#include "shared/shell/modGlobal.h"
#include "shared/shell/window_job_ui.h"
#include "trim_job.h"

namespace hushcut {

frmMain::frmMain() : Form("Hushcut", 225, 209) {
  lblInput = AddLabel("lblInput", "Input Path", {16, 8, 177, 17});
  txtInput = AddTextBox("txtInput", "C:\\", {16, 24, 177, 19}, 0);
  cmdBrowseInput = AddButton("cmdBrowseInput", "...", {200, 24, 17, 19}, 1);
  lblOutput = AddLabel("lblOutput", "Output Path", {16, 48, 177, 17});
  txtOutput = AddTextBox("txtOutput", "D:\\", {16, 64, 177, 19}, 2);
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

  shell::SelectOnFocus(txtInput);
  shell::SelectOnFocus(txtOutput);
  shell::BindBrowse(cmdBrowseInput, txtInput, [this](const QString& path) { return shell::BrowseForFolderPath(this, path, "", false); });
  shell::BindBrowse(cmdBrowseOutput, txtOutput, [this](const QString& path) { return shell::BrowseForFolderPath(this, path, "", true); });
  shell::OnClick(cmbFormatIn, [this] { cmbFormatIn_Click(); });
  shell::OnClick(cmbProcess, [this] { cmbProcess_Click(); });
  shell::OnClick(cmdTrim, [this] { cmdTrim_Click(); });
  shell::OnClick(cmdLog, [this] { cmdLog_Click(); });

  // cmdLog_Click starts the viewer through this member, so the launch can be replaced without
  // touching the handler. startDetached does not wait for the viewer, which may outlive the
  // window.
  startProgram = [](const QString& program, const QStringList& arguments, const QString& folder) {
    return QProcess::startDetached(program, arguments, folder);
  };
}

void frmMain::Load() {
  chkPad->setChecked(true);
  cmdLog->setEnabled(false);
  copyBuffer_ = shared::BlockBuffer(kCopyBlockSize);
  // Both lists must hold the same formats in the same order, because cmbFormatIn_Click copies a
  // bare index from one to the other.
  for (QComboBox* formats : {cmbFormatIn, cmbFormatOut}) {
    formats->addItem("WAV", QVariant::fromValue(TrackFormat::Wav));
    formats->addItem("RAW", QVariant::fromValue(TrackFormat::Raw));
  }
  const std::pair<const char*, ProcessMode> modes[] = {{"Start + End", ProcessMode::StartAndEnd},
                                                       {"Start Only", ProcessMode::StartOnly},
                                                       {"End Only", ProcessMode::EndOnly},
                                                       {"Silence to End", ProcessMode::SilenceToEnd},
                                                       {"None", ProcessMode::None}};
  for (const auto& [caption, mode] : modes) cmbProcess->addItem(caption, QVariant::fromValue(mode));
  shell::Choose(cmbFormatIn, 0);
  shell::Choose(cmbProcess, 0);
}

void frmMain::Unload() {
  if (platform::IsOrdinaryFileExactly(kLogName)) platform::DeleteFile(kLogName);
}

void frmMain::closeEvent(QCloseEvent* event) {
  // A job runs to its end: the window stays while it works.
  if (running_) {
    // Qt goes on to close the window unless the event is ignored; returning here also skips the
    // base class handler.
    event->ignore();
    return;
  }
  Form::closeEvent(event);
}

// The mode travels as item data, so captions and their order can change without affecting it.
ProcessMode frmMain::SelectedMode() const { return cmbProcess->currentData().value<ProcessMode>(); }

void frmMain::cmbProcess_Click() {
  const auto mode = SelectedMode();
  // Disabling the box leaves its tick as it was, so cmdTrim_Click still passes pad as ticked in
  // these two modes.
  chkPad->setEnabled(mode != ProcessMode::SilenceToEnd && mode != ProcessMode::None);
}

// Input RAW (index 1) sets the output to RAW, replacing any earlier output choice; a later output
// choice stands until the input is chosen again.
void frmMain::cmbFormatIn_Click() { cmbFormatOut->setCurrentIndex(cmbFormatIn->currentIndex()); }

void frmMain::cmdLog_Click() {
  const platform::ProgramCall viewer = platform::TextViewerCall(logFolder_, kLogName);
  const QString program = QString::fromStdString(viewer.program);
  QStringList arguments;
  for (const auto& argument : viewer.arguments) arguments << QString::fromStdString(argument);
  if (!startProgram(program, arguments, QString::fromStdString(logFolder_))) {
    throw platform::RuntimeError(platform::ErrorNumber::FileNotFound, program.toStdString());
  }
}

void frmMain::cmdTrim_Click() {
  const std::string input = txtInput->text().toStdString();
  const std::string output = txtOutput->text().toStdString();
  // The text test catches "C:\In" against " c:\in" even where no such folder exists; the second
  // test resolves the paths and also catches "C:\In" against "C:\In\".
  if (FolderTextsEqual(input, output) || FoldersResolveToSame(input, output)) {
    shell::ShowMessage(this, {"Input and Output paths must be different", shared::MessageIcon::Information, "Hushcut", shared::MessageKind::Failure});
    return;
  }
  cmdTrim->setEnabled(false);
  setEnabled(false);
  running_ = true;

  TrimSettings settings;
  settings.inputFolder = input;
  settings.outputFolder = output;
  settings.inputFormat = cmbFormatIn->currentData().value<TrackFormat>();
  settings.outputFormat = cmbFormatOut->currentData().value<TrackFormat>();
  settings.mode = SelectedMode();
  settings.pad = chkPad->isChecked();
  settings.deleteInputs = chkDelete->isChecked();
  settings.decimalSeparator = LocaleDecimalSeparator();
  shell::WindowJobUi ui(*this);
  logFolder_ = TrimTracks(settings, copyBuffer_, ui).logFolder;

  running_ = false;
  // The log button, disabled by Load, becomes usable once logFolder_ holds the folder a job
  // returned.
  cmdLog->setEnabled(true);
  cmdTrim->setEnabled(true);
  setEnabled(true);
}

}  // namespace hushcut
