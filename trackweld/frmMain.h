#pragma once
// The disc image assembler's window: input folder, output prefix, Join, Cleanup.

#include "shared/block_buffer.h"
#include "shared/shell/form.h"

namespace trackweld {

class frmMain : public shell::Form {
 public:
  frmMain();
  void Load() override;

  shell::TextBox* txtInput;
  shell::TextBox* txtOutput;
  shell::Button* cmdJoin;
  shell::CheckBox* chkCleanup;

 private:
  void cmdJoin_Click();

  shared::BlockBuffer block_;  // the block buffer, made once at load
};

}  // namespace trackweld
