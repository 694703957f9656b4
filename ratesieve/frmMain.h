#pragma once
// The ADX sample-rate grouper's window: name a folder, Sort.

#include "shared/shell/form.h"

namespace ratesieve {

class frmMain : public shell::Form {
 public:
  frmMain();

  shell::TextBox* txtDir;
  shell::Button* cmdBrowse;
  shell::Button* cmdSort;
  shell::CheckBox* chkChannels;

 private:
  void cmdSort_Click();
};

}  // namespace ratesieve
