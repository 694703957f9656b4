#pragma once
// The track silence remover's window: input and output folders, formats, process mode, the
// pad and delete options, Trim, and Log to show what the last job did.

#include <QStringList>
#include <functional>

#include "shared/block_buffer.h"
#include "shared/shell/form.h"
#include "track_scan.h"

namespace hushcut {

class frmMain : public shell::Form {
 public:
  frmMain();
  void Load() override;
  void Unload() override;

  QLabel* lblInput;
  QLineEdit* txtInput;
  QPushButton* cmdBrowseInput;
  QLabel* lblOutput;
  QLineEdit* txtOutput;
  QPushButton* cmdBrowseOutput;
  QLabel* txtFormatIn;  // a label, whatever its name says
  QLabel* lblFormatOut;
  QComboBox* cmbFormatIn;
  QComboBox* cmbFormatOut;
  QLabel* lblProcess;
  QComboBox* cmbProcess;
  QPushButton* cmdTrim;
  QCheckBox* chkPad;
  QPushButton* cmdLog;
  QCheckBox* chkDelete;

  // Starts a program without waiting for it; false when it cannot be started. Tests record
  // the call instead.
  std::function<bool(const QString& program, const QStringList& arguments, const QString& folder)> startProgram;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void cmdTrim_Click();
  void cmdLog_Click();
  void cmbProcess_Click();
  void cmbFormatIn_Click();
  ProcessMode SelectedMode() const;  // the mode the Process list's chosen item carries

  shared::BlockBuffer copyBuffer_;  // made at Load, carries every block of every run
  std::string logFolder_;           // where the last job wrote its log
  bool running_ = false;
};

}  // namespace hushcut
