#pragma once
// The stereo stream splitter's window: name a folder, Split.

#include "shared/block_buffer.h"
#include "shared/shell/form.h"

namespace twincleave {

class frmMain : public shell::Form {
 public:
  frmMain();
  void Load() override;

  shell::TextBox* txtDir;
  shell::Button* cmdBrowse;
  shell::Button* cmdSplit;

 private:
  void cmdSplit_Click();

  shared::BlockBuffer block_;  // made at Load, reused for every stream of every run
};

}  // namespace twincleave
