#pragma once
// The base of every tool's main window frmMain: a fixed-size window with a minimise button and
// no maximise button, the kit's icon, and controls placed at pixel rectangles of the client
// area in a given tab order. Keys as in a Windows dialog: Enter presses the focused button, or
// the default button when the focus is on any other control; Space presses the focused
// button; Escape does not close the window. The window manager places it.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

namespace shell {

struct Rect {
  int left, top, width, height;
};

class Form : public QDialog {
 public:
  Form(const QString& caption, int clientWidth, int clientHeight);
  ~Form() override;

  // The window's Load handler: runs once, before the window shows (or a headless run starts).
  virtual void Load() {}
  // The window's Unload handler: runs when the window closes.
  virtual void Unload() {}

  void SetCaption(const QString& caption) { setWindowTitle(caption); }

  // The controls that take part in the tab order, in that order.
  std::vector<QWidget*> ControlsInTabOrder() const;

  void setVisible(bool visible) override;

 protected:
  QLabel* AddLabel(const QString& name, const QString& caption, Rect rect);
  QLineEdit* AddTextBox(const QString& name, const QString& text, Rect rect, int tab, const QString& tooltip = {});
  QPushButton* AddButton(const QString& name, const QString& caption, Rect rect, int tab, const QString& tooltip = {});
  // Option buttons added with the same group number form one group: choosing one clears the
  // others.
  QRadioButton* AddOption(const QString& name, const QString& caption, Rect rect, int tab, int group = 0,
                          const QString& tooltip = {});
  QCheckBox* AddCheckBox(const QString& name, const QString& caption, Rect rect, int tab, const QString& tooltip = {});
  // A drop-down list without typing or sorting.
  QComboBox* AddDropDown(const QString& name, Rect rect, int tab, const QStringList& items = {});
  // The button Enter presses while the focus is on a control that is no button. A window
  // without one has none: Enter there presses only a focused button.
  void SetDefaultButton(QPushButton* button);

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override {}  // Escape and the like never close the main window

 private:
  template <typename W>
  W* Place(W* widget, const QString& name, Rect rect, int tab, const QString& tooltip);
  void ApplyTabOrder();
  // In a window without a default button no button stays the default once the focus has left
  // the buttons.
  void KeepWithoutDefault(QWidget* focused);

  std::multimap<int, QWidget*> tabOrder_;
  std::map<int, class QButtonGroup*> groups_;
  QPushButton* defaultButton_ = nullptr;
  QMetaObject::Connection focusWatch_;
  bool tabOrderApplied_ = false;
};

// Handlers, each run inside Guard. A Click of an option button or list runs both for a user's
// choice and for a choice made from code with Choose. A button's handler that disables the
// control with the focus (its own button, or the whole window) leaves the focus where it was
// before the press once it is done, as on Windows.
void OnClick(QAbstractButton* button, std::function<void()> handler);
void OnClick(QComboBox* list, std::function<void()> handler);
// Chooses from code, as a user's click would, running the Click handler.
void Choose(QRadioButton* option);
void Choose(QComboBox* list, int index);

// Selects the whole text whenever the box gets the focus from Tab, Shift+Tab, a click or code;
// not when the focus comes back with the window from another application, nor when the box's
// own context menu closes (its Paste then inserts at the caret).
void SelectOnFocus(QLineEdit* box);
inline constexpr const char* kSelectsOnFocus = "selectsOnFocus";

}  // namespace shell
