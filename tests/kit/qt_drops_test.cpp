// Files handed to the kit's windows through the Qt backend: dragged from a file manager as file
// URLs, through Qt's own delivery of a drag to the window, and real keys after the drop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "support/drop_scenarios.h"
#include "support/qt/file_drag.h"
#include "support/qt/shown_window.h"

namespace {

using testing_support::FileDrag;

template <typename FormType>
class QtHand {
 public:
  explicit QtHand(const char* displayName) : shown_(displayName) {}

  FormType& Form() { return shown_.form; }
  testing_support::RecordingDialogs& Dialogs() { return shown_.dialogs; }
  bool Over(const shell::Control* control, const std::vector<std::string>& paths) {
    FileDrag drag(*shown_.window, paths);
    return drag.MoveTo(At(control));
  }
  bool Drop(const shell::Control* control, const std::vector<std::string>& paths) {
    FileDrag drag(*shown_.window, paths);
    return drag.DropAt(At(control));
  }
  void PressEnter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
  std::string Shows(const shell::TextBox* box) const { return shown_.template Widget<QLineEdit>(box)->text().toStdString(); }
  const shell::Control* Focused() const {
    for (const auto& control : shown_.form.Controls()) {
      if (shown_.Widget(control.get())->hasFocus()) return control.get();
    }
    return nullptr;
  }

 private:
  // The middle of the control's widget; without a control, a corner where no window has one.
  QPoint At(const shell::Control* control) const { return control ? testing_support::MiddleOf(*shown_.Widget(control)) : QPoint(2, 2); }

  testing_support::ShownWindow<FormType> shown_;
};

BENCHKIT_DROP_SCENARIO_TESTS(QtDrops, QtHand)

}  // namespace
