#pragma once
// The sort-list renumberer's window: a list path (or a folder for Batch), Index and Batch.

#include <string>

#include "renumber.h"
#include "shared/shell/form.h"

namespace seqmend {

class frmMain : public shell::Form {
 public:
  frmMain();

  shell::TextBox* txtOrdlist;
  shell::Button* cmdBrowse;
  shell::Button* cmdIndex;
  shell::Button* cmdBatch;

 private:
  void cmdIndex_Click();
  void cmdBatch_Click();
  // A press of Index on the given path.
  void RunIndex(const std::string& listPath);

  IndexState state_;
};

}  // namespace seqmend
