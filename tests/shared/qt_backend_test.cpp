// The Qt backend translates and decides nothing: real Qt key, mouse and focus events on its
// widgets reach the form layer's rules, and what the form layer changes shows in the widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "shared/shell/form.h"
#include "shared/shell/modGlobal.h"
#include "shared/shell/qt/window_icon.h"
#include "support/drop_items.h"
#include "support/option_groups_form.h"
#include "support/qt/caption_fit.h"
#include "support/qt/file_drag.h"
#include "support/qt/shown_window.h"
#include "support/sample_form.h"

namespace {

using testing_support::SampleForm;

struct Shown : testing_support::ShownWindow<SampleForm> {
  QLineEdit* Path() const { return Widget<QLineEdit>(form.path); }
  QPushButton* Go() const { return Widget<QPushButton>(form.go); }
  QPushButton* Browse() const { return Widget<QPushButton>(form.browse); }
};

TEST(QtBackend, TheWindowIsFixedWithTheIconAndEveryControlAtItsRectangle) {
  Shown shown;
  const QWidget& window = *shown.window;
  EXPECT_EQ(window.windowTitle(), "Sample");
  EXPECT_EQ(window.size(), QSize(225, 89));
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(QApplication::windowIcon().isNull());
  EXPECT_EQ(window.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());  // taken from the application
  EXPECT_EQ(window.objectName(), "frmMain");
  for (const auto& control : shown.form.Controls()) {
    const shell::Rect& rect = control->Rectangle();
    EXPECT_EQ(shown.Widget(control.get())->geometry(), QRect(rect.left, rect.top, rect.width, rect.height)) << control->Name();
  }
  EXPECT_EQ(shown.Widget<QComboBox>(shown.form.list)->count(), 2);
  shown.form.SetCaption("Other");
  EXPECT_EQ(window.windowTitle(), "Other");
}

// The picture an icon gives at a size, and the committed drawing of that size, both as a
// pixmap holds them (premultiplied: a round trip of half-transparent pixels rounds).
QImage Drawn(const QIcon& icon, int size) { return icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }

QImage Drawing(const std::string& name, int size) {
  return QImage(QString::fromStdString(BENCHKIT_SOURCE_DIR "/shared/shell/icons/" + name + "/" + std::to_string(size) + ".png"))
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(QtBackend, EachToolsWindowShowsTheToolsOwnIconAtEverySizeAndNamesItsDesktopEntry) {
  const QIcon kit = QApplication::windowIcon();
  const QString entry = QGuiApplication::desktopFileName();
  std::vector<std::pair<std::string, QImage>> seen;
  for (const std::string tool : {"tightpack", "stackbind", "hushcut", "discgraft", "trackweld", "seqmend", "ratesieve", "wrapswap", "twincleave"}) {
    SCOPED_TRACE(tool);
    shell::qt::PresentAs(tool);
    EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), "org.benchkit." + tool);
    Shown shown;
    const QIcon icon = shown.window->windowIcon();
    for (const int size : {16, 20, 24, 32, 40, 48, 64, 128}) {
      const QImage drawing = Drawing(tool, size);
      ASSERT_EQ(drawing.size(), QSize(size, size));
      EXPECT_EQ(Drawn(icon, size), drawing) << "not " << tool << "'s drawing at " << size << " pixels";
    }
    for (const auto& [other, picture] : seen) EXPECT_NE(Drawn(icon, 16), picture) << "the same 16-pixel icon as " << other;
    seen.emplace_back(tool, Drawn(icon, 16));
  }
  // A window that belongs to no tool shows the kit's icon.
  EXPECT_EQ(Drawn(shell::qt::WindowIcon("no such tool"), 32), Drawing("benchkit", 32));
  EXPECT_EQ(Drawn(kit, 32), Drawing("benchkit", 32));
  QApplication::setWindowIcon(kit);
  QGuiApplication::setDesktopFileName(entry);
}

TEST(QtBackend, TheFocusOpensOnTheFirstControlWithItsTextSelectedAndAClickSelectsItAgain) {
  Shown shown;
  EXPECT_TRUE(shown.Path()->hasFocus());
  EXPECT_EQ(shown.Path()->selectedText(), shown.Path()->text());
  shown.Widget(shown.form.other)->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(shown.Path()->hasSelectedText());
  QTest::mouseClick(shown.Path(), Qt::LeftButton, {}, QPoint(30, 9));
  QApplication::processEvents();
  EXPECT_TRUE(shown.form.path->HasFocus());
  EXPECT_EQ(shown.Path()->selectedText(), shown.Path()->text());
  EXPECT_EQ(shown.form.path->SelectedText(), shown.form.path->Text());
  // In a box that does not select on focus, the click places the caret.
  QTest::mouseClick(shown.Widget(shown.form.other), Qt::LeftButton, {}, QPoint(2, 9));
  EXPECT_TRUE(shown.form.other->HasFocus());
  EXPECT_EQ(shown.form.other->Selection(), (shell::TextSelection{0, 0}));
}

TEST(QtBackend, KeysReachTheFormLayersRules) {
  Shown shown;
  auto& form = shown.form;
  // Enter in a text box presses the default button; Space there is a character.
  QTest::keyClick(shown.Path(), Qt::Key_Return);
  QTest::keyClick(shown.Path(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(form.presses, 2);
  QTest::keyClick(shown.Path(), Qt::Key_End);
  QTest::keyClick(shown.Path(), Qt::Key_Space);
  EXPECT_EQ(form.path->Text(), "C:\\disc\\list.als ");
  EXPECT_EQ(form.presses, 2);

  // Tab goes to the form layer's next control; Enter and Space press a focused button alone,
  // which looks the default meanwhile.
  QTest::keyClick(shown.Path(), Qt::Key_Tab);
  ASSERT_TRUE(shown.Browse()->hasFocus());
  EXPECT_TRUE(shown.Browse()->isDefault());
  EXPECT_FALSE(shown.Go()->isDefault());
  QTest::keyClick(shown.Browse(), Qt::Key_Return);
  EXPECT_EQ(shown.dialogs.pickerCalls.size(), 1u);
  EXPECT_TRUE(shown.Path()->hasFocus());  // the browse pattern's own move
  EXPECT_TRUE(shown.Go()->isDefault());
  EXPECT_FALSE(shown.Browse()->isDefault());
  QTest::keyClick(shown.Path(), Qt::Key_Tab);
  QTest::keyClick(shown.Browse(), Qt::Key_Space);
  EXPECT_EQ(shown.dialogs.pickerCalls.size(), 2u);
  shown.TabTo(form.go);
  QTest::keyClick(shown.Go(), Qt::Key_Space);
  EXPECT_EQ(form.presses, 3);

  // Shift+Tab goes back; Escape keeps the window.
  QTest::keyClick(shown.Go(), Qt::Key_Backtab);
  EXPECT_TRUE(shown.Browse()->hasFocus());
  QTest::keyClick(shown.Browse(), Qt::Key_Escape);
  EXPECT_TRUE(shown.window->isVisible());

  // Arrows move through the option group, choosing; the widgets show the form layer's marks.
  shown.TabTo(form.first);
  QTest::keyClick(shown.Widget(form.first), Qt::Key_Down);
  EXPECT_TRUE(shown.Widget(form.second)->hasFocus());
  EXPECT_TRUE(shown.Widget<QRadioButton>(form.second)->isChecked());
  EXPECT_FALSE(shown.Widget<QRadioButton>(form.first)->isChecked());
  EXPECT_EQ(form.secondClicks, 1);
  // Space on a check box toggles it once.
  shown.TabTo(form.check);
  QTest::keyClick(shown.Widget(form.check), Qt::Key_Space);
  EXPECT_TRUE(form.check->Checked());
  EXPECT_TRUE(shown.Widget<QCheckBox>(form.check)->isChecked());
}

// The groups window's scripts with real Qt keys and clicks: the focus and the marks are the form
// layer's, the widgets show the form layer's marks (two groups never clear each other), and
// Shift+Tab goes back in each form Qt may report it: Backtab with Shift held, as a keyboard
// gives it, Backtab alone, and Tab with Shift.
TEST(QtBackend, OptionGroupsTabStopsAndMarksAreTheFormLayersWhateverFormShiftTabComesIn) {
  using testing_support::OptionGroupsForm;
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } backTabs[] = {{"Backtab+Shift", Qt::Key_Backtab, Qt::ShiftModifier}, {"Backtab", Qt::Key_Backtab, Qt::NoModifier},
                  {"Tab+Shift", Qt::Key_Tab, Qt::ShiftModifier}};
  for (const auto& backTab : backTabs) {
    for (const testing_support::GroupsScript& script : testing_support::GroupsScripts()) {
      SCOPED_TRACE(testing_support::KeysOf(script) + " (Shift+Tab as " + backTab.name + ")");
      const std::vector<std::string> expected = testing_support::FormLayerStates(script);
      testing_support::ShownWindow<OptionGroupsForm> shown;
      const auto shownMarks = [&] {
        std::string chosen;
        for (shell::OptionButton* option : shown.form.options) {
          if (shown.Widget<QRadioButton>(option)->isChecked()) chosen += (chosen.empty() ? "" : " ") + option->Name();
        }
        return chosen;
      };
      const auto focused = [&]() -> const shell::Control* {
        QWidget* widget = QApplication::focusWidget();
        return widget ? shown.form.ControlNamed(widget->objectName().toStdString()) : nullptr;
      };
      script.setUp(shown.form);
      if (script.start) QTest::mouseClick(shown.Widget(shown.form.ControlNamed(script.start)), Qt::LeftButton);
      std::vector<std::string> states;
      for (const shell::Key key : script.keys) {
        QWidget* at = QApplication::focusWidget();
        ASSERT_TRUE(at);
        switch (key) {
          case shell::Key::Tab: QTest::keyClick(at, Qt::Key_Tab); break;
          case shell::Key::BackTab: QTest::keyClick(at, backTab.key, backTab.modifiers); break;
          case shell::Key::Up: QTest::keyClick(at, Qt::Key_Up); break;
          case shell::Key::Down: QTest::keyClick(at, Qt::Key_Down); break;
          case shell::Key::Left: QTest::keyClick(at, Qt::Key_Left); break;
          case shell::Key::Right: QTest::keyClick(at, Qt::Key_Right); break;
          default: FAIL() << "a key the scripts do not use";
        }
        states.push_back(testing_support::StateOf(shown.form, focused()));
        EXPECT_EQ(focused(), shown.form.Focused());
        EXPECT_EQ(shownMarks(), shown.form.Chosen()) << states.back();
      }
      EXPECT_EQ(states, expected);
    }
  }
}

TEST(QtBackend, ClicksAreReportedAndTheFormLayerSetsTheMarks) {
  Shown shown;
  auto& form = shown.form;
  QTest::mouseClick(shown.Widget(form.check), Qt::LeftButton);
  EXPECT_TRUE(form.check->Checked());
  EXPECT_TRUE(shown.Widget<QCheckBox>(form.check)->isChecked());
  EXPECT_TRUE(form.check->HasFocus());
  QTest::mouseClick(shown.Widget(form.check), Qt::LeftButton);
  EXPECT_FALSE(form.check->Checked());
  EXPECT_FALSE(shown.Widget<QCheckBox>(form.check)->isChecked());

  form.first->Choose();
  QTest::mouseClick(shown.Widget(form.second), Qt::LeftButton);
  EXPECT_TRUE(form.second->Checked());
  EXPECT_FALSE(shown.Widget<QRadioButton>(form.first)->isChecked());
  EXPECT_TRUE(shown.Widget<QRadioButton>(form.second)->isChecked());

  form.path->SetFocus();
  QTest::mouseClick(shown.Go(), Qt::LeftButton);
  EXPECT_EQ(form.presses, 1);
  EXPECT_TRUE(shown.Go()->hasFocus());

  // A list's item chosen with its keys is the user's choice.
  shown.TabTo(form.list);
  QTest::keyClick(shown.Widget(form.list), Qt::Key_Down);  // none chosen yet: the first
  QTest::keyClick(shown.Widget(form.list), Qt::Key_Down);
  EXPECT_EQ(form.list->ListIndex(), 1);
  EXPECT_EQ(form.listClicks, 2);
  form.list->SetListIndex(0);
  EXPECT_EQ(shown.Widget<QComboBox>(form.list)->currentIndex(), 0);
}

TEST(QtBackend, TypingAndSelectingReachTheFormLayer) {
  Shown shown;
  QTest::keyClicks(shown.Path(), "D:\\x");
  EXPECT_EQ(shown.form.path->Text(), "D:\\x");
  QTest::keyClick(shown.Path(), Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClick(shown.Path(), Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(shown.form.path->Selection(), (shell::TextSelection{4, 2}));
  shown.form.path->SetText("E:\\");
  EXPECT_EQ(shown.Path()->text(), "E:\\");
  shown.form.path->Select({3, 1});
  EXPECT_EQ(shown.Path()->selectedText(), ":\\");
  EXPECT_EQ(shown.Path()->cursorPosition(), 1);
}

// A handler that disables the focused control (its button, or the whole window) leaves the
// window without focus while it runs; afterwards the control has it back, a text box with its
// selection as it was, direction and all.
TEST(QtBackend, TheFocusComesBackAfterAHandlerThatDisabledIt) {
  Shown shown;
  auto& form = shown.form;
  QWidget* focusDuringJob = shown.Go();
  form.job = [&] {
    form.go->SetEnabled(false);
    form.SetEnabled(false);
    focusDuringJob = QApplication::focusWidget();
    form.go->SetEnabled(true);
    form.SetEnabled(true);
  };
  ASSERT_TRUE(shown.Path()->hasFocus());
  shown.Path()->setSelection(7, -4);  // "disc", selected from its end
  QTest::keyClick(shown.Path(), Qt::Key_Return);
  EXPECT_EQ(form.presses, 1);
  EXPECT_EQ(focusDuringJob, nullptr);
  EXPECT_TRUE(shown.Path()->hasFocus());
  EXPECT_EQ(shown.Path()->selectedText(), "disc");
  EXPECT_EQ(shown.Path()->cursorPosition(), 3);
  shown.Path()->setCursorPosition(2);
  QTest::keyClick(shown.Path(), Qt::Key_Return);
  EXPECT_FALSE(shown.Path()->hasSelectedText());
  EXPECT_EQ(shown.Path()->cursorPosition(), 2);

  form.job = [&] {
    form.go->SetEnabled(false);
    focusDuringJob = QApplication::focusWidget();
    form.go->SetEnabled(true);
  };
  shown.TabTo(form.go);
  QTest::keyClick(shown.Go(), Qt::Key_Space);
  EXPECT_EQ(focusDuringJob, nullptr);  // not passed on to the next widget
  EXPECT_TRUE(shown.Go()->hasFocus());
  QTest::keyClick(shown.Go(), Qt::Key_Space);
  EXPECT_EQ(form.presses, 4);
}

TEST(QtBackend, ADisabledWindowTakesNoKeyAndNoClose) {
  Shown shown;
  shown.form.SetEnabled(false);
  EXPECT_FALSE(shown.window->isEnabled());
  QTest::keyClick(shown.window, Qt::Key_Return);
  shown.window->close();
  QApplication::processEvents();
  EXPECT_EQ(shown.form.presses, 0);
  EXPECT_EQ(shown.form.unloads, 0);
  EXPECT_TRUE(shown.window->isVisible());
  shown.form.SetEnabled(true);
  shown.window->close();
  EXPECT_EQ(shown.form.unloads, 1);
  EXPECT_FALSE(shown.window->isVisible());
}

// Files dragged from a file manager: the window asks the form layer at every point whether a
// drop there would be taken (the drag's cursor shows the answer) and hands it a drop with the
// control under the point; the box shows the path, with the focus. No line edit takes dragged
// data itself.
TEST(QtBackend, FilesDraggedOverTheWindowGoWhereTheFormLayerSays) {
  using testing_support::FileDrag;
  using testing_support::MiddleOf;
  const testing_support::DropItems items;
  const std::string &list = items.list, &disc = items.disc;
  Shown shown;
  QLineEdit* other = shown.Widget<QLineEdit>(shown.form.other);
  shown.TabTo(shown.form.go);
  {
    // A folder: the list box refuses it, and no other box takes it.
    FileDrag drag(*shown.window, {disc});
    EXPECT_FALSE(drag.MoveTo(MiddleOf(*shown.Path())));
    EXPECT_FALSE(drag.MoveTo(MiddleOf(*other)));
    EXPECT_FALSE(drag.DropAt(MiddleOf(*shown.Go())));
  }
  for (FileDrag* drag : {new FileDrag(*shown.window, QString("typed")),
                         new FileDrag(*shown.window, QList<QUrl>{QUrl("https://example.org/sound.als")})}) {
    EXPECT_FALSE(drag->DropAt(MiddleOf(*shown.Path())));  // no local file
    delete drag;
  }
  EXPECT_EQ(shown.Path()->text().toStdString(), "C:\\disc\\list.als");
  {
    // A file, taken on its box and anywhere else, where it goes to the box.
    FileDrag drag(*shown.window, {list, disc});
    EXPECT_TRUE(drag.MoveTo(MiddleOf(*shown.Path())));
    EXPECT_TRUE(drag.MoveTo(QPoint(2, 2)));
    EXPECT_TRUE(drag.DropAt(MiddleOf(*other)));
  }
  EXPECT_EQ(shown.Path()->text().toStdString(), list);
  EXPECT_EQ(other->text().toStdString(), "other");
  EXPECT_TRUE(shown.Path()->hasFocus());
  EXPECT_EQ(shown.Path()->selectedText(), shown.Path()->text());
  EXPECT_EQ(shown.form.presses, 0);
  QTest::keyClick(shown.Path(), Qt::Key_Return);
  EXPECT_EQ(shown.form.presses, 1);

  // During a handler no drop is taken.
  bool takenDuringJob = true;
  shown.form.job = [&] {
    FileDrag drag(*shown.window, {list});
    takenDuringJob = drag.MoveTo(MiddleOf(*shown.Path()));
  };
  QTest::keyClick(shown.Path(), Qt::Key_Return);
  EXPECT_EQ(shown.form.presses, 2);
  EXPECT_FALSE(takenDuringJob);
}

TEST(QtBackend, TheWindowOpensWhereTheWindowManagerPlacesNewWindows) {
  // A plain new window of the same size shows where the platform places new windows; the
  // dialog class would centre the tool's window on the screen instead.
  QWidget plain;
  plain.setFixedSize(225, 89);
  plain.show();
  Shown shown;
  EXPECT_FALSE(shown.window->testAttribute(Qt::WA_Moved));
  EXPECT_EQ(shown.window->pos(), plain.pos());
  EXPECT_NE(shown.window->geometry().center(), shown.window->screen()->availableGeometry().center());
}

TEST(QtBackend, TheWindowGivingTheFocusBackOrTheBoxsContextMenuClosingSelectsNothing) {
  Shown shown;
  ASSERT_TRUE(shown.Path()->hasFocus());
  shown.Path()->setCursorPosition(3);  // the user placed the caret before "disc"
  EXPECT_EQ(shown.form.path->Selection(), (shell::TextSelection{3, 3}));

  // Another application's window takes the activation and gives it back.
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  QApplication::processEvents();
  ASSERT_FALSE(shown.Path()->hasFocus());
  shown.Activate();
  ASSERT_TRUE(shown.Path()->hasFocus());
  EXPECT_FALSE(shown.Path()->hasSelectedText());
  EXPECT_EQ(shown.Path()->cursorPosition(), 3);

  // Paste from the box's own context menu goes in at the caret.
  QApplication::clipboard()->setText("X");
  const QPoint at(5, 5);
  QContextMenuEvent request(QContextMenuEvent::Mouse, at, shown.Path()->mapToGlobal(at));
  QApplication::sendEvent(shown.Path(), &request);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_TRUE(menu);
  QAction* paste = nullptr;
  for (QAction* action : menu->actions()) {
    if (action->text().remove('&').startsWith("Paste")) paste = action;
  }
  ASSERT_TRUE(paste && paste->isEnabled());
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
  EXPECT_EQ(shown.Path()->text(), "C:\\Xdisc\\list.als");
  EXPECT_EQ(shown.form.path->Text(), "C:\\Xdisc\\list.als");
  // The offscreen platform leaves no window active once the menu has gone; a desktop gives
  // the window the activation back.
  QApplication::processEvents();
  shown.Activate();
  EXPECT_TRUE(shown.Path()->hasFocus());
  EXPECT_FALSE(shown.Path()->hasSelectedText());
  EXPECT_EQ(shown.Path()->cursorPosition(), 4);
  EXPECT_EQ(shown.form.path->Selection(), (shell::TextSelection{4, 4}));
}

TEST(QtBackend, CaptionsFitTheirControls) {
  // The widest captions of the kit's option buttons and check boxes at their pixel widths, and
  // its longest list items in an 81-pixel list, closed and opened.
  QWidget window;
  const struct {
    const char* caption;
    int width;
  } captions[] = {{"Standard", 65}, {"Compact", 65}, {"Folder Dates", 97}, {"Pad tracks under 4 sec.", 137},
                  {"Stereo/Mono", 89}, {"Delete ADX", 89}, {"Cleanup", 65}, {"Delete trimmed files", 137}};
  int top = 0;
  for (const auto& c : captions) {
    auto* option = new QRadioButton(c.caption, &window);
    option->setObjectName(QString("option ") + c.caption);
    option->setGeometry(0, top, c.width, 17);
    auto* check = new QCheckBox(c.caption, &window);
    check->setObjectName(QString("check box ") + c.caption);
    check->setGeometry(0, top + 20, c.width, 17);
    top += 40;
  }
  auto* list = new QComboBox(&window);
  list->setObjectName("cmbProcess");
  list->setGeometry(16, top, 81, 21);
  list->addItems({"Start + End", "Start Only", "End Only", "Silence to End", "None"});
  testing_support::ExpectCaptionsFit(window);

  QFontMetrics metrics(QApplication::font());
  EXPECT_LE(metrics.height(), 19 - 4);  // a 19-pixel text box holds a line with its frame
}

}  // namespace
