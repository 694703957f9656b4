#pragma once
// On Windows a control keeps the focus while a handler disables and enables it again (its own
// button, or the whole window); Qt passes the focus on to the next control, or drops it when
// the window is disabled, so the next Space or Enter would go elsewhere. Made before a handler
// runs, FocusReturn gives the focus back to the control that had it once the handler is done,
// a text box with its selection and caret as they were.

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace shell {

class FocusReturn : public QObject {
 public:
  explicit FocusReturn(QWidget* window);
  ~FocusReturn() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> control_;
  bool lostByDisabling_ = false;
  int selectionStart_ = -1, selectionLength_ = 0, cursor_ = 0;
};

}  // namespace shell
