#pragma once
// The ADX sample-rate grouper's window: name a folder, Sort.

#include "shared/shell/form.h"

namespace ratesieve {

class frmMain : public shell::Form {
 public:
  frmMain();

  QLineEdit* txtDir;
  QPushButton* cmdBrowse;
  QPushButton* cmdSort;
  QCheckBox* chkChannels;

 private:
  void cmdSort_Click();
};

}  // namespace ratesieve
