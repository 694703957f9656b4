#include "qt_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QWindow>
#include <optional>
#include <utility>

namespace shell::qt {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// What every control's widget shares: its place from the table, its tooltip and enabled state,
// the window's key filter, and the focus it gets reported to the form layer.
template <typename W>
class Peer : public W, public ControlPeer {
 public:
  Peer(QtWindow& window, Control& control) : W(&window), window_(window), control_(control) {
    this->setObjectName(Text(control.Name()));
    const Rect& rect = control.Rectangle();
    this->setGeometry(rect.left, rect.top, rect.width, rect.height);
    if (!control.ToolTip().empty()) this->setToolTip(Text(control.ToolTip()));
    this->setEnabled(control.Enabled());
    this->installEventFilter(&window);
    // Drops are the window's (a line edit would take dragged text itself).
    this->setAcceptDrops(false);
  }

  void Changed(Property property) override {
    if (property == Property::Enabled) {
      this->setEnabled(control_.Enabled());
    } else {
      Show(property);
    }
  }

  void TakeFocus(FocusCause) override {
    // Qt's own reasons would make a line edit select its text on its own: select-on-focus is
    // the form layer's, which shows the selection once the focus is there.
    if (!this->hasFocus()) this->setFocus(Qt::OtherFocusReason);
  }

 protected:
  virtual void Show(Property) {}

  void focusInEvent(QFocusEvent* event) override {
    W::focusInEvent(event);
    window_.Input().FocusArrived(control_, CauseOf(event->reason()));
  }

  QtWindow& window_;
  Control& control_;
};

// A control that shows its caption: a label, and every kind of button.
template <typename W>
class CaptionPeer : public Peer<W> {
 public:
  CaptionPeer(QtWindow& window, Control& control) : Peer<W>(window, control) { this->setText(Text(control.Caption())); }

 protected:
  void Show(Property property) override {
    if (property == Property::Caption) this->setText(Text(this->control_.Caption()));
  }
};

using LabelPeer = CaptionPeer<QLabel>;

// A button of any kind: its click is reported, and what it does is the form layer's.
template <typename W>
class ClickPeer : public CaptionPeer<W> {
 public:
  ClickPeer(QtWindow& window, Control& control) : CaptionPeer<W>(window, control) {
    QObject::connect(this, &W::clicked, this, [this] { this->window_.Input().Clicked(this->control_); });
  }
};

class ButtonPeer : public ClickPeer<QPushButton> {
 public:
  ButtonPeer(QtWindow& window, Button& button) : ClickPeer(window, button) {
    // Which button looks the default, and which one Enter presses, is the form layer's.
    setAutoDefault(false);
    setDefault(button.LooksDefault());
  }

 protected:
  void Show(Property property) override {
    ClickPeer::Show(property);
    if (property == Property::LooksDefault) setDefault(static_cast<Button&>(control_).LooksDefault());
  }
};

// A check box or option button whose mark changes only when the form layer says so: a click is
// reported, and the form layer decides what it checks and clears.
template <typename W, typename C>
class MarkPeer : public ClickPeer<W> {
 public:
  MarkPeer(QtWindow& window, C& control) : ClickPeer<W>(window, control) { this->setChecked(control.Checked()); }

 protected:
  void nextCheckState() override {}
  void Show(Property property) override {
    ClickPeer<W>::Show(property);
    if (property == Property::Checked) this->setChecked(static_cast<C&>(this->control_).Checked());
  }
};

class OptionPeer : public MarkPeer<QRadioButton, OptionButton> {
 public:
  OptionPeer(QtWindow& window, OptionButton& option) : MarkPeer(window, option) { setAutoExclusive(false); }
};

class DropDownPeer : public Peer<QComboBox> {
 public:
  DropDownPeer(QtWindow& window, DropDown& list) : Peer(window, list) {
    setEditable(false);
    Show(Property::Items);
    connect(this, &QComboBox::activated, this, [this](int index) {
      if (!pushing_) window_.Input().ChoseItem(List(), index);
    });
  }

 protected:
  void Show(Property property) override {
    if (property != Property::Items && property != Property::ListIndex) return;
    pushing_ = true;
    if (property == Property::Items) {
      clear();
      for (int i = 0; i < List().ItemCount(); ++i) addItem(Text(List().ItemText(i)));
    }
    setCurrentIndex(List().ListIndex());
    pushing_ = false;
  }

 private:
  DropDown& List() const { return static_cast<DropDown&>(control_); }
  bool pushing_ = false;
};

class TextBoxPeer : public Peer<QLineEdit> {
 public:
  TextBoxPeer(QtWindow& window, TextBox& box) : Peer(window, box) {
    setTextMargins(0, 0, 0, 0);
    Show(Property::Text);
    Show(Property::Selection);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
      if (!pushing_) window_.Input().Edited(Box(), text.toStdString(), Current());
    });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { ReportSelection(); });
    connect(this, &QLineEdit::selectionChanged, this, [this] { ReportSelection(); });
  }

 protected:
  void Show(Property property) override {
    pushing_ = true;
    if (property == Property::Text) setText(Text(Box().Text()));
    if (property == Property::Selection) {
      const TextSelection selection = Box().Selection();
      if (selection.anchor == selection.caret) {
        deselect();
        setCursorPosition(selection.caret);
      } else {
        setSelection(selection.anchor, selection.caret - selection.anchor);
      }
    }
    pushing_ = false;
  }

  void focusInEvent(QFocusEvent* event) override {
    // The line edit's own reaction to the focus (it selects on Tab) is not reported: the form
    // layer shows the selection it wants right after.
    pushing_ = true;
    QLineEdit::focusInEvent(event);
    pushing_ = false;
    // A click that focuses a box which selects on focus would place the caret right after
    // the form layer selected the text; the selection stays until the button is released.
    clickFocusing_ = event->reason() == Qt::MouseFocusReason && Box().SelectsOnFocus();
    window_.Input().FocusArrived(control_, CauseOf(event->reason()));
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    QLineEdit::mouseReleaseEvent(event);
    if (!clickFocusing_) return;
    clickFocusing_ = false;
    Show(Property::Selection);
  }

 private:
  TextBox& Box() const { return static_cast<TextBox&>(control_); }

  TextSelection Current() const {
    const int caret = cursorPosition();
    if (!hasSelectedText()) return {caret, caret};
    const int start = selectionStart(), end = selectionEnd();
    return {caret == start ? end : start, caret};
  }

  void ReportSelection() {
    // Only the user's own moves: not the form layer's, not a focus change's, not the
    // deselection Qt makes when the box loses the focus.
    if (pushing_ || clickFocusing_ || !hasFocus()) {
      if (clickFocusing_) Show(Property::Selection);
      return;
    }
    window_.Input().Selected(Box(), Current());
  }

  bool pushing_ = false;
  bool clickFocusing_ = false;
};

std::optional<Key> KeyOf(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  const bool plain = modifiers == Qt::NoModifier;
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (plain || modifiers == Qt::ShiftModifier) return Key::Enter;
      break;
    case Qt::Key_Tab:
      if (plain) return Key::Tab;
      // Shift+Tab where the platform leaves it Tab: else Qt's own focus chain would move.
      if (modifiers == Qt::ShiftModifier) return Key::BackTab;
      break;
    case Qt::Key_Backtab:
      // A keyboard's Shift+Tab comes as Backtab with Shift still held.
      if (plain || modifiers == Qt::ShiftModifier) return Key::BackTab;
      break;
    default:
      break;
  }
  // The keys the form layer takes only without a modifier.
  static constexpr std::pair<int, Key> kPlainKeys[] = {{Qt::Key_Space, Key::Space}, {Qt::Key_Up, Key::Up},       {Qt::Key_Down, Key::Down},
                                                       {Qt::Key_Left, Key::Left},   {Qt::Key_Right, Key::Right}, {Qt::Key_Escape, Key::Escape}};
  if (plain) {
    for (const auto& [qtKey, key] : kPlainKeys) {
      if (event.key() == qtKey) return key;
    }
  }
  return std::nullopt;
}

// The items of a drag as host paths, in its order; "" for one that is no local file.
std::vector<std::string> PathsOf(const QMimeData& data) {
  std::vector<std::string> paths;
  for (const QUrl& url : data.urls()) paths.push_back(url.isLocalFile() ? url.toLocalFile().toStdString() : std::string());
  return paths;
}

// The events of the user's hands: what a busy window drops.
bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Filters every event of the application while the window is busy: input for the window (its
// QWindow, itself, its controls) goes before any widget sees it. Other windows (a message box
// the job shows) take theirs.
class QtWindow::InputEater : public QObject {
 public:
  explicit InputEater(QtWindow& window) : window_(window) { QApplication::instance()->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (!IsInput(event->type())) return false;
    if (receiver == window_.windowHandle()) return true;
    return receiver->isWidgetType() && static_cast<QWidget*>(receiver)->window() == &window_;
  }

 private:
  QtWindow& window_;
};

void PumpEvents() { QApplication::processEvents(); }

FocusCause CauseOf(Qt::FocusReason reason) {
  switch (reason) {
    case Qt::TabFocusReason: return FocusCause::Tab;
    case Qt::BacktabFocusReason: return FocusCause::BackTab;
    case Qt::MouseFocusReason: return FocusCause::Click;
    case Qt::ActiveWindowFocusReason: return FocusCause::WindowActivated;
    case Qt::PopupFocusReason: return FocusCause::ContextMenu;
    default: return FocusCause::Code;
  }
}

QtWindow::QtWindow(Form& form, FormInput& input)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      form_(form),
      input_(input) {
  setObjectName(Text(form.Name()));
  setWindowTitle(Text(form.Caption()));
  setFixedSize(form.ClientWidth(), form.ClientHeight());
  setEnabled(form.Enabled());
  installEventFilter(this);
  setAcceptDrops(true);
}

QtWindow::~QtWindow() {
  if (eater_) QGuiApplication::restoreOverrideCursor();
}

ControlPeer* QtWindow::MakeControl(Control& control) {
  switch (control.Kind()) {
    case ControlKind::Label: return new LabelPeer(*this, static_cast<Label&>(control));
    case ControlKind::TextBox: return new TextBoxPeer(*this, static_cast<TextBox&>(control));
    case ControlKind::Button: return new ButtonPeer(*this, static_cast<Button&>(control));
    case ControlKind::OptionButton: return new OptionPeer(*this, static_cast<OptionButton&>(control));
    case ControlKind::CheckBox: return new MarkPeer<QCheckBox, CheckBox>(*this, static_cast<CheckBox&>(control));
    case ControlKind::DropDown: return new DropDownPeer(*this, static_cast<DropDown&>(control));
  }
  return nullptr;
}

QWidget* QtWindow::WidgetOf(const Control& control) const { return findChild<QWidget*>(Text(control.Name()), Qt::FindDirectChildrenOnly); }

void QtWindow::Changed(Property property) {
  if (property == Property::Caption) setWindowTitle(Text(form_.Caption()));
  if (property == Property::Enabled) setEnabled(form_.Enabled());
}

void QtWindow::DropFocus() {
  // Before the toolkit would pass the focus on to the next widget itself.
  if (QWidget* focused = focusWidget()) focused->clearFocus();
}

void QtWindow::Close() {
  closing_ = true;
  if (!isVisible()) return;
  close();
}

void QtWindow::ShowBusy(bool busy) {
  if (busy == (eater_ != nullptr)) return;
  if (busy) {
    eater_ = std::make_unique<InputEater>(*this);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    return;
  }
  // What the window system has sent until now, and what is queued, still meets the filter: a
  // key or click given during the job is dropped, not handed over once it has ended.
  QGuiApplication::sync();
  eater_.reset();
  QGuiApplication::restoreOverrideCursor();
}

void QtWindow::Pump() { PumpEvents(); }

void QtWindow::ShowProgress(const shared::Progress& progress) { launcher_.Show(progress); }

void QtWindow::closeEvent(QCloseEvent* event) {
  if (!closing_) input_.CloseRequested();  // which calls Close when the window may close
  event->setAccepted(closing_);
}

Control* QtWindow::ControlAt(QPoint point) const {
  QWidget* widget = childAt(point);
  while (widget && widget->parentWidget() != this) widget = widget->parentWidget();
  if (!widget) return nullptr;
  for (const auto& control : form_.Controls()) {
    if (WidgetOf(*control) == widget) return control.get();
  }
  return nullptr;
}

void QtWindow::Answer(QDragMoveEvent& event) {
  // Asked anew at every point, since a box under the pointer may refuse what the window takes
  // elsewhere: a refused answer is the no-drop cursor.
  const bool taken = !dragged_.empty() && input_.DropWouldBeTaken(ControlAt(event.position().toPoint()), dragged_);
  event.setDropAction(Qt::CopyAction);
  event.setAccepted(taken && (event.possibleActions() & Qt::CopyAction));
}

void QtWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Read once as the drag comes in: the moves ask about the same items.
  dragged_ = event->mimeData()->hasUrls() ? PathsOf(*event->mimeData()) : std::vector<std::string>();
  Answer(*event);
}

void QtWindow::dragMoveEvent(QDragMoveEvent* event) { Answer(*event); }

void QtWindow::dragLeaveEvent(QDragLeaveEvent*) { dragged_.clear(); }

void QtWindow::dropEvent(QDropEvent* event) {
  dragged_.clear();
  const bool taken = event->mimeData()->hasUrls() && (event->possibleActions() & Qt::CopyAction) &&
                     input_.Dropped(ControlAt(event->position().toPoint()), PathsOf(*event->mimeData()));
  event->setDropAction(Qt::CopyAction);
  event->setAccepted(taken);
  // The box has the focus now: the window comes to the front, so the keys go there.
  if (taken) activateWindow();
}

bool QtWindow::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto& keyEvent = static_cast<const QKeyEvent&>(*event);
  const std::optional<Key> key = KeyOf(keyEvent);
  if (!key) return false;
  // A held Space types spaces in a text box, and presses nothing again elsewhere.
  if (*key == Key::Space && keyEvent.isAutoRepeat()) return !(form_.Focused() && form_.Focused()->Kind() == ControlKind::TextBox);
  return input_.KeyDown(*key);
}

}  // namespace shell::qt
