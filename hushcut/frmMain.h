#pragma once
// The track silence remover's window: input and output folders, formats, process mode, the
// pad and delete options, Trim, and Log to show what the last job did.

#include <string>

#include "shared/block_buffer.h"
#include "shared/shell/form.h"
#include "track_scan.h"

namespace hushcut {

class frmMain : public shell::Form {
 public:
  frmMain();
  void Load() override;
  void Unload() override;

  shell::Label* lblInput;
  shell::TextBox* txtInput;
  shell::Button* cmdBrowseInput;
  shell::Label* lblOutput;
  shell::TextBox* txtOutput;
  shell::Button* cmdBrowseOutput;
  shell::Label* txtFormatIn;  // a label, whatever its name says
  shell::Label* lblFormatOut;
  shell::DropDown* cmbFormatIn;
  shell::DropDown* cmbFormatOut;
  shell::Label* lblProcess;
  shell::DropDown* cmbProcess;
  shell::Button* cmdTrim;
  shell::CheckBox* chkPad;
  shell::Button* cmdLog;
  shell::CheckBox* chkDelete;

 private:
  void cmdTrim_Click();
  void cmdLog_Click();
  void cmbProcess_Click();
  void cmbFormatIn_Click();
  ProcessMode SelectedMode() const;  // the mode the Process list's chosen item carries

  shared::BlockBuffer copyBuffer_;  // made at Load, carries every block of every run
  std::string logFolder_;           // where the last job wrote its log
};

}  // namespace hushcut
