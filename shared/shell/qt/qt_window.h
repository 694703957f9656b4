#pragma once
// The Qt peers of a form: a top-level widget for the window and a widget for each control,
// placed at the table's pixels. They show the form layer's state and report what the user did;
// the toolkit's own key, focus, check-mark and drop handling is left out where the form layer
// has a rule of its own. Files dragged from a file manager (text/uri-list) go to the window,
// which asks the form layer what the control under the pointer takes.

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "shared/shell/form.h"

namespace shell::qt {

class QtWindow : public QWidget, public WindowPeer {
 public:
  QtWindow(Form& form, FormInput& input);
  ~QtWindow() override;

  ControlPeer* MakeControl(Control& control) override;
  void Changed(Property property) override;
  void DropFocus() override;
  void Close() override;

  Form& Model() const { return form_; }
  FormInput& Input() const { return input_; }
  // The widget that shows a control (for tests).
  QWidget* WidgetOf(const Control& control) const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // The control whose widget is at a point of the window, none between the controls.
  Control* ControlAt(QPoint point) const;
  // Whether a drop of the dragged items at the event's point would be taken, shown as the
  // drag's cursor.
  void Answer(QDragMoveEvent& event);

  Form& form_;
  FormInput& input_;
  std::vector<std::unique_ptr<ControlPeer>> peers_;
  std::vector<std::string> dragged_;  // the items of the drag over the window
  bool closing_ = false;
};

// The form layer's name for how Qt gave a widget the focus.
FocusCause CauseOf(Qt::FocusReason reason);

}  // namespace shell::qt
