#include "form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QTimer>

#include "focus_return.h"
#include "guard.h"

namespace shell {

Form::Form(const QString& caption, int clientWidth, int clientHeight)
    : QDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("frmMain");
  setWindowTitle(caption);
  setFixedSize(clientWidth, clientHeight);
  setSizeGripEnabled(false);
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { KeepWithoutDefault(now); });
}

// QDialog's destructor hides the window, which moves the focus once this is no Form any more.
Form::~Form() { disconnect(focusWatch_); }

template <typename W>
W* Form::Place(W* widget, const QString& name, Rect rect, int tab, const QString& tooltip) {
  widget->setObjectName(name);
  widget->setGeometry(rect.left, rect.top, rect.width, rect.height);
  if (!tooltip.isEmpty()) widget->setToolTip(tooltip);
  if (tab >= 0) tabOrder_.emplace(tab, widget);
  return widget;
}

QLabel* Form::AddLabel(const QString& name, const QString& caption, Rect rect) {
  return Place(new QLabel(caption, this), name, rect, -1, {});
}

namespace {

// A text box reached with Tab keeps its text as it is: a line edit would otherwise select its
// whole text, which only the boxes that select on focus do in these windows.
class PlainFocus : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::FocusIn) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason) return false;
    QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(watched, &plain);
    return true;
  }
};

}  // namespace

QLineEdit* Form::AddTextBox(const QString& name, const QString& text, Rect rect, int tab, const QString& tooltip) {
  auto* box = Place(new QLineEdit(text, this), name, rect, tab, tooltip);
  box->setTextMargins(0, 0, 0, 0);
  box->installEventFilter(new PlainFocus(box));
  return box;
}

QPushButton* Form::AddButton(const QString& name, const QString& caption, Rect rect, int tab, const QString& tooltip) {
  auto* button = Place(new QPushButton(caption, this), name, rect, tab, tooltip);
  button->setAutoDefault(true);  // Enter presses it while it has the focus, and it looks the default then
  return button;
}

QRadioButton* Form::AddOption(const QString& name, const QString& caption, Rect rect, int tab, int group, const QString& tooltip) {
  auto* option = Place(new QRadioButton(caption, this), name, rect, tab, tooltip);
  auto*& buttons = groups_[group];
  if (!buttons) buttons = new QButtonGroup(this);
  buttons->addButton(option);
  return option;
}

QCheckBox* Form::AddCheckBox(const QString& name, const QString& caption, Rect rect, int tab, const QString& tooltip) {
  return Place(new QCheckBox(caption, this), name, rect, tab, tooltip);
}

QComboBox* Form::AddDropDown(const QString& name, Rect rect, int tab, const QStringList& items) {
  auto* list = Place(new QComboBox(this), name, rect, tab, {});
  list->setEditable(false);
  list->addItems(items);
  list->setCurrentIndex(-1);
  return list;
}

void Form::SetDefaultButton(QPushButton* button) {
  defaultButton_ = button;
  button->setDefault(true);
}

void Form::KeepWithoutDefault(QWidget* focused) {
  // Qt makes the last push button that had the focus the dialog's default for good.
  if (defaultButton_ || !focused || focused->window() != this || qobject_cast<QPushButton*>(focused)) return;
  for (QPushButton* button : findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) button->setDefault(false);
}

std::vector<QWidget*> Form::ControlsInTabOrder() const {
  std::vector<QWidget*> controls;
  for (const auto& entry : tabOrder_) controls.push_back(entry.second);
  return controls;
}

void Form::ApplyTabOrder() {
  if (tabOrderApplied_) return;
  tabOrderApplied_ = true;
  QWidget* previous = nullptr;
  for (auto& [tab, widget] : tabOrder_) {
    if (previous) QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

void Form::setVisible(bool visible) {
  QDialog::setVisible(visible);
  // A dialog shown without a default button takes its first push button as one.
  if (visible) KeepWithoutDefault(focusWidget());
}

void Form::showEvent(QShowEvent* event) {
  ApplyTabOrder();
  // Not QDialog's: it would centre the window on the screen, where the window manager places
  // every other new window.
  QWidget::showEvent(event);
  // The first control in tab order that can take the focus has it when the window opens.
  for (auto& [tab, widget] : tabOrder_) {
    if (widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus) {
      widget->setFocus(Qt::TabFocusReason);
      break;
    }
  }
}

void Form::closeEvent(QCloseEvent* event) {
  Guard(this, [this] { Unload(); });
  event->accept();
}

void OnClick(QAbstractButton* button, std::function<void()> handler) {
  QObject::connect(button, &QAbstractButton::clicked, button, [button, handler] {
    FocusReturn focus(button->window());
    Guard(button->window(), handler);
  });
}

void OnClick(QComboBox* list, std::function<void()> handler) {
  QObject::connect(list, &QComboBox::activated, list, [list, handler] { Guard(list->window(), handler); });
}

void Choose(QRadioButton* option) {
  option->setChecked(true);
  emit option->clicked(true);
}

void Choose(QComboBox* list, int index) {
  list->setCurrentIndex(index);
  emit list->activated(index);
}

namespace {

class SelectAllOnFocus : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::FocusIn) return false;
    // The focus coming back with the window, or from the box's context menu, leaves the text,
    // the caret and the selection as the user left them.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
    auto* box = static_cast<QLineEdit*>(watched);
    box->selectAll();
    // A click places the cursor after the focus arrives; select again once it has.
    QTimer::singleShot(0, box, [box] {
      if (box->hasFocus()) box->selectAll();
    });
    return false;
  }
};

}  // namespace

void SelectOnFocus(QLineEdit* box) {
  box->setProperty(kSelectsOnFocus, true);
  box->installEventFilter(new SelectAllOnFocus(box));
}

}  // namespace shell
