#include "focus_return.h"

#include <QEvent>
#include <QLineEdit>

namespace shell {

FocusReturn::FocusReturn(QWidget* window) : control_(window ? window->focusWidget() : nullptr) {
  if (!control_) return;
  if (auto* box = qobject_cast<QLineEdit*>(control_.data())) {
    selectionStart_ = box->selectionStart();
    selectionLength_ = box->selectionLength();
    cursor_ = box->cursorPosition();
  }
  control_->installEventFilter(this);
}

bool FocusReturn::eventFilter(QObject* watched, QEvent* event) {
  // Disabling takes the focus away after the control is marked disabled; a handler that moves
  // the focus on purpose (the browse pattern) leaves the control enabled.
  if (watched == control_ && event->type() == QEvent::FocusOut && !control_->isEnabled()) lostByDisabling_ = true;
  return false;
}

FocusReturn::~FocusReturn() {
  if (!control_) return;
  control_->removeEventFilter(this);
  if (!lostByDisabling_ || !control_->isEnabled() || !control_->isVisible() || control_->window()->focusWidget() == control_) return;
  // The reason the window gives when it gets the focus back: a box that selects on focus
  // leaves its text as it was.
  control_->setFocus(Qt::ActiveWindowFocusReason);
  if (auto* box = qobject_cast<QLineEdit*>(control_.data())) {
    if (selectionStart_ < 0) {
      box->setCursorPosition(cursor_);
    } else if (cursor_ == selectionStart_) {
      box->setSelection(selectionStart_ + selectionLength_, -selectionLength_);
    } else {
      box->setSelection(selectionStart_, selectionLength_);
    }
  }
}

}  // namespace shell
