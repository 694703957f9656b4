#pragma once
// The AFS archive builder's window: pick an ALS list, choose the form and boundary, Create.

#include "shared/block_buffer.h"
#include "shared/shell/form.h"

namespace stackbind {

class frmMain : public shell::Form {
 public:
  frmMain();
  void Load() override;

  shell::TextBox* txtInput;
  shell::Button* cmdBrowse;
  shell::OptionButton* optStandard;
  shell::OptionButton* optCompact;
  shell::TextBox* txtSize;
  shell::Button* cmdCreate;

 private:
  void cmdCreate_Click();

  shared::BlockBuffer block_;  // made at Load, carries every member of every archive
};

}  // namespace stackbind
