#pragma once
// The AFS archive builder's window: pick an ALS list, choose the form and boundary, Create.

#include "shared/shell/form.h"

namespace stackbind {

class frmMain : public shell::Form {
 public:
  frmMain();
  void Load() override;

  QLineEdit* txtInput;
  QPushButton* cmdBrowse;
  QRadioButton* optStandard;
  QRadioButton* optCompact;
  QLineEdit* txtSize;
  QPushButton* cmdCreate;

 private:
  void cmdCreate_Click();
};

}  // namespace stackbind
