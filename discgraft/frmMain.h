#pragma once
// The patcher's window: a source and a destination image, four modes, Patch. Each mode but
// "Volume Desc" takes its list from a fixed file on drive D.

#include <string>

#include "shared/shell/form.h"

namespace discgraft {

class frmMain : public shell::Form {
 public:
  frmMain();
  void Load() override;

  shell::Label* Label1;
  shell::TextBox* txtSource;
  shell::Label* Label2;
  shell::TextBox* txtDest;
  shell::Label* Label3;
  shell::TextBox* txtExt;
  shell::TextBox* txtTrim;
  shell::OptionButton* optDates;
  shell::OptionButton* optDirDates;
  shell::OptionButton* optVolume;
  shell::OptionButton* optLBA;
  shell::Button* cmdPatch;

  // The list file of the chosen mode ("" for "Volume Desc").
  const std::string& CurrentListPath() const { return listPath_; }

 private:
  void ChooseMode(bool usesSource, const std::string& listPath);
  // The window's own checks before a job; false after its "... not found!" message.
  bool FilesPresent();
  void cmdPatch_Click();

  std::string listPath_;
};

}  // namespace discgraft
