#pragma once
// The stereo stream splitter's window: name a folder, Split.

#include <cstdint>
#include <vector>

#include "shared/shell/form.h"

namespace twincleave {

class frmMain : public shell::Form {
 public:
  frmMain();
  void Load() override;

  QLineEdit* txtDir;
  QPushButton* cmdBrowse;
  QPushButton* cmdSplit;

 private:
  void cmdSplit_Click();

  std::vector<std::uint8_t> block_;  // made at Load, reused for every stream of every run
};

}  // namespace twincleave
