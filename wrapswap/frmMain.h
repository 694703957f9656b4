#pragma once
// The ADX/SFA format switcher's window: name a folder, choose the direction and whether the
// converted sources go, Convert. The caption follows the direction: "Wrapswap" or "Swapwrap".

#include "shared/block_buffer.h"
#include "shared/shell/form.h"

namespace wrapswap {

class frmMain : public shell::Form {
 public:
  frmMain();
  void Load() override;

  shell::TextBox* txtInput;
  shell::Button* cmdBrowse;
  shell::OptionButton* optToSfa;
  shell::OptionButton* optToAdx;
  shell::Button* cmdConvert;
  shell::CheckBox* chkDelete;

 private:
  void cmdConvert_Click();

  shared::BlockBuffer block_;  // made at Load, reused by every run
};

}  // namespace wrapswap
