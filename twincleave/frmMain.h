#pragma once
// The stereo stream splitter's window: name a folder, Split.

#include "shared/shell/form.h"

namespace twincleave {

class frmMain : public shell::Form {
 public:
  frmMain();

  QLineEdit* txtDir;
  QPushButton* cmdBrowse;
  QPushButton* cmdSplit;

 private:
  void cmdSplit_Click();
};

}  // namespace twincleave
