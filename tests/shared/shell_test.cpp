/*
 * Drives real Qt windows with synthetic keys, clicks and events, and checks focus, text selection,
 * default buttons, pickers and failure reports. Counters in the forms' click handlers show how
 * often a button really ran, and the recording dialogs keep the picker calls and reports for the
 * tests to read back. Tests about the keyboard call ShowActive first, because a widget has the
 * focus only while its window is active. Some checks come after processEvents, so that work queued
 * by a focus change is done by then.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <functional>
#include <new>

#include "platform/runtime_error.h"
#include "shared/shell/form.h"
#include "shared/shell/guard.h"
#include "shared/shell/modGlobal.h"
#include "shared/shell/window_icon.h"
#include "support/caption_fit.h"
#include "support/recording_dialogs.h"

namespace {

using testing_support::RecordingDialogs;

// A window with a default button, a browse button tied to its path box, and a second text box that
// does not select its text on focus. The tab indexes give the order path, browse, go, other,
// first, second; go is created after other but comes before it, and the tests walk this order with
// Tab.
class SampleForm : public shell::Form {
 public:
  SampleForm() : Form("Sample", 225, 89) {
    path = AddTextBox("txtPath", "C:\\disc\\list.als", {16, 16, 169, 19}, 0);
    browse = AddButton("cmdBrowse", "...", {192, 16, 17, 19}, 1);
    other = AddTextBox("txtOther", "other", {16, 40, 40, 19}, 3);
    go = AddButton("cmdGo", "Go", {16, 64, 89, 25}, 2);
    first = AddOption("optFirst", "First", {100, 40, 50, 17}, 4);
    second = AddOption("optSecond", "Second", {150, 40, 65, 17}, 5);
    SetDefaultButton(go);
    // Only this box selects its text on focus; the other one is the contrast in the Tab test.
    shell::SelectOnFocus(path);
    // The handler gets the text of the path box and gives back the text to put there.
    shell::BindBrowse(browse, path, [this](const QString& text) { return shell::ShowOpenFile(this, text, "", "ALS Files (*.als)"); });
    shell::OnClick(go, [this] {
      // Counted before the job runs, so a press counts whatever the job does to the window.
      ++presses;
      if (job) job();
    });
    shell::OnClick(second, [this] { ++secondClicks; });
  }
  QLineEdit *path, *other;
  QPushButton *browse, *go;
  QRadioButton *first, *second;
  int presses = 0, secondClicks = 0;
  std::function<void()> job;  // what Go does besides counting
};

// A window without a default button, as trackweld's.
class NoDefaultForm : public shell::Form {
 public:
  NoDefaultForm() : Form("Plain", 177, 121) {
    box = AddTextBox("txtInput", "C:\\", {16, 16, 145, 19}, 0);
    join = AddButton("cmdJoin", "Join", {16, 80, 65, 25}, 1);
    check = AddCheckBox("chkCleanup", "Cleanup", {96, 88, 65, 17}, 2);
    shell::OnClick(join, [this] { ++joins; });
  }
  QLineEdit* box;
  QPushButton* join;
  QCheckBox* check;
  int joins = 0;
};

// Shows the window and makes it active without waiting for a window manager, then delivers the
// events this queued, so the opening focus is settled before a test looks at it.
void ShowActive(QWidget& window) {
  window.show();
  QApplication::setActiveWindow(&window);
  window.activateWindow();
  QApplication::processEvents();
}

TEST(Shell, WindowIsFixedWithIconAndControlsAtTheirRectangles) {
  SampleForm form;
  EXPECT_EQ(form.windowTitle(), "Sample");
  EXPECT_EQ(form.size(), QSize(225, 89));
  // Equal limits are what makes the window fixed in size.
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(shell::WindowIcon().availableSizes().isEmpty());
  EXPECT_TRUE(shell::WindowIcon().availableSizes().contains(QSize(16, 16)));
  EXPECT_TRUE(shell::WindowIcon().availableSizes().contains(QSize(32, 32)));
  // Equal cache keys mean that both icons share the same data, not just the same look.
  EXPECT_EQ(form.windowIcon().cacheKey(), shell::WindowIcon().cacheKey());  // taken from the application
  EXPECT_EQ(form.path->geometry(), QRect(16, 16, 169, 19));
  EXPECT_EQ(form.objectName(), "frmMain");
  // Tab order follows the given indexes, not the order of creation.
  std::vector<QString> names;
  for (QWidget* w : form.ControlsInTabOrder()) names.push_back(w->objectName());
  // cmdGo has index 2 and txtOther index 3, so cmdGo comes first though it was created later.
  EXPECT_EQ(names, (std::vector<QString>{"txtPath", "cmdBrowse", "cmdGo", "txtOther", "optFirst", "optSecond"}));
}

TEST(Shell, CaptionsFitTheirControls) {
  // The widest captions of the kit's option buttons and check boxes at their pixel widths, and
  // its longest list items in an 81-pixel list, closed and opened.
  QWidget window;
  const struct {
    const char* caption;
    int width;
  } captions[] = {{"Standard", 65}, {"Compact", 65}, {"Folder Dates", 97}, {"Pad tracks under 4 sec.", 137},
                  {"Stereo/Mono", 89}, {"Delete ADX", 89}, {"Cleanup", 65}, {"Delete trimmed files", 137}};
  int top = 0;
  // Each caption is tried as both kinds of control, 20 pixels apart, so each turn moves down by
  // 40. The window owns the controls and deletes them.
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
  // That leaves 15 pixels for the line of text once 4 are taken off for the frame.
  EXPECT_LE(metrics.height(), 19 - 4);  // a 19-pixel text box holds a line with its frame
}

TEST(Shell, FocusOpensOnTheFirstControlWithItsTextSelected) {
  RecordingDialogs::Install();
  SampleForm form;
  ShowActive(form);
  EXPECT_TRUE(form.path->hasFocus());
  // The opening focus counts as a focus change too, so the path is selected before the user has
  // done anything.
  EXPECT_EQ(form.path->selectedText(), form.path->text());

  // From code, and from a click: the whole text is selected either way.
  form.other->setFocus();
  QApplication::processEvents();
  // A Qt line edit drops its selection when the focus moves to another widget, so the selection
  // found below is a new one.
  EXPECT_FALSE(form.path->hasSelectedText());
  // A click normally puts the caret under the pointer and clears the selection; here the whole
  // text must be selected after it.
  QTest::mouseClick(form.path, Qt::LeftButton, {}, QPoint(30, 9));
  QApplication::processEvents();
  EXPECT_TRUE(form.path->hasFocus());
  EXPECT_EQ(form.path->selectedText(), form.path->text());
}

TEST(Shell, TabSelectsTheTextOnlyInBoxesThatSelectOnFocus) {
  RecordingDialogs::Install();
  SampleForm form;
  ShowActive(form);
  form.go->setFocus();
  // Qt itself selects the whole text of a line edit entered with Tab. The form must hold that back
  // for a box that was not given SelectOnFocus.
  QTest::keyClick(form.go, Qt::Key_Tab);
  ASSERT_TRUE(form.other->hasFocus());
  EXPECT_FALSE(form.other->hasSelectedText());
  form.browse->setFocus();
  // Going backwards from browse reaches the path box, which does select its text.
  QTest::keyClick(form.browse, Qt::Key_Backtab);
  ASSERT_TRUE(form.path->hasFocus());
  QApplication::processEvents();
  EXPECT_EQ(form.path->selectedText(), form.path->text());
}

TEST(Shell, EnterPressesTheFocusedButtonElseTheDefaultOneAndSpaceTheFocusedOne) {
  auto& dialogs = RecordingDialogs::Install();
  SampleForm form;
  ShowActive(form);
  // From a text box and from an option button, Enter (either key) presses the default button.
  QTest::keyClick(form.path, Qt::Key_Return);
  EXPECT_EQ(form.presses, 1);
  // Four Tabs go from path over browse, go and other to the first option button.
  QTest::keyClick(form.path, Qt::Key_Tab);
  QTest::keyClick(form.browse, Qt::Key_Tab);
  QTest::keyClick(form.go, Qt::Key_Tab);
  QTest::keyClick(form.other, Qt::Key_Tab);
  ASSERT_TRUE(form.first->hasFocus());
  QTest::keyClick(form.first, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(form.presses, 2);

  // On a focused button Enter presses that button alone, which looks the default meanwhile.
  QTest::keyClick(form.first, Qt::Key_Backtab);
  QTest::keyClick(form.other, Qt::Key_Backtab);
  QTest::keyClick(form.go, Qt::Key_Backtab);
  ASSERT_TRUE(form.browse->hasFocus());
  EXPECT_TRUE(form.browse->isDefault());
  EXPECT_FALSE(form.go->isDefault());
  QTest::keyClick(form.browse, Qt::Key_Return);
  // The picker opened once and Go's count stayed at 2, so Enter did not also reach the default
  // button.
  EXPECT_EQ(dialogs.pickerCalls.size(), 1u);
  EXPECT_EQ(form.presses, 2);
  EXPECT_TRUE(form.path->hasFocus());  // the browse pattern's own move
  // With the focus back in a text box, the look of the default returns to Go.
  EXPECT_TRUE(form.go->isDefault());
  EXPECT_FALSE(form.browse->isDefault());

  // Space presses the focused button; in a text box it is a character.
  QTest::keyClick(form.path, Qt::Key_Tab);
  QTest::keyClick(form.browse, Qt::Key_Space);
  EXPECT_EQ(dialogs.pickerCalls.size(), 2u);
  EXPECT_EQ(form.presses, 2);
  QTest::keyClick(form.path, Qt::Key_Tab);
  QTest::keyClick(form.browse, Qt::Key_Tab);
  ASSERT_TRUE(form.go->hasFocus());
  QTest::keyClick(form.go, Qt::Key_Space);
  EXPECT_EQ(form.presses, 3);
  form.path->setFocus();
  QTest::keyClick(form.path, Qt::Key_Space);
  // Neither count moved, so the space went into the text and pressed no button.
  EXPECT_EQ(form.presses, 3);
  EXPECT_EQ(dialogs.pickerCalls.size(), 2u);
}

TEST(Shell, NeitherADisabledDefaultButtonNorADisabledWindowIsPressedAndEscapeKeepsTheWindow) {
  RecordingDialogs::Install();
  SampleForm form;
  ShowActive(form);
  form.go->setEnabled(false);
  // Enter in a text box looks for the default button, finds it disabled and does not fall back to
  // another one.
  QTest::keyClick(form.path, Qt::Key_Return);
  EXPECT_EQ(form.presses, 0);
  form.go->setEnabled(true);
  // The focus is put on Go before the window is disabled, so the keys below aim at the button that
  // would otherwise answer them.
  form.go->setFocus();
  form.setEnabled(false);
  QTest::keyClick(form.path, Qt::Key_Return);
  QTest::keyClick(form.go, Qt::Key_Return);
  QTest::keyClick(form.go, Qt::Key_Space);
  EXPECT_EQ(form.presses, 0);
  form.setEnabled(true);
  // A Qt dialog closes on Escape by default; this window must stay open.
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_TRUE(form.isVisible());
}

TEST(Shell, AWindowWithoutADefaultButtonPressesOnlyAFocusedButton) {
  RecordingDialogs::Install();
  NoDefaultForm form;
  ShowActive(form);
  ASSERT_TRUE(form.box->hasFocus());
  EXPECT_FALSE(form.join->isDefault());  // though a dialog takes its first button otherwise
  QTest::keyClick(form.box, Qt::Key_Return);
  EXPECT_EQ(form.joins, 0);
  QTest::keyClick(form.box, Qt::Key_Tab);
  // The focused button looks the default although the form has none of its own.
  EXPECT_TRUE(form.join->isDefault());
  QTest::keyClick(form.join, Qt::Key_Return);
  EXPECT_EQ(form.joins, 1);
  // Once the focus has left the button, Enter presses nothing, and no button looks the default.
  QTest::keyClick(form.join, Qt::Key_Tab);
  ASSERT_TRUE(form.check->hasFocus());
  EXPECT_FALSE(form.join->isDefault());
  // Enter on a check box and in a text box, after the button had been the default for a while: a
  // leftover default would raise the count.
  QTest::keyClick(form.check, Qt::Key_Return);
  QTest::mouseClick(form.box, Qt::LeftButton);
  QTest::keyClick(form.box, Qt::Key_Return);
  EXPECT_EQ(form.joins, 1);
  EXPECT_FALSE(form.join->isDefault());
}

TEST(Shell, AButtonThatDisablesItselfForItsJobHasTheFocusAgainAfterIt) {
  RecordingDialogs::Install();
  SampleForm form;
  // Filled inside the job, the one moment when the button is disabled and the focus is elsewhere.
  QWidget* focusDuringJob = nullptr;
  form.job = [&] {
    // Disabling the focused button makes Qt move the focus to the next control in tab order, here
    // txtOther. Enabling it again does not bring the focus back, so the form has to do that after
    // the handler.
    form.go->setEnabled(false);
    focusDuringJob = QApplication::focusWidget();
    form.go->setEnabled(true);
  };
  ShowActive(form);
  QTest::keyClick(form.path, Qt::Key_Tab);
  QTest::keyClick(form.browse, Qt::Key_Tab);
  ASSERT_TRUE(form.go->hasFocus());
  QTest::keyClick(form.go, Qt::Key_Space);
  EXPECT_EQ(form.presses, 1);
  EXPECT_EQ(focusDuringJob, form.other);  // Qt passes it on while the button is disabled
  EXPECT_TRUE(form.go->hasFocus());
  // A second press with the other key shows that the button really has the focus and is not merely
  // drawn that way.
  QTest::keyClick(form.go, Qt::Key_Return);
  EXPECT_EQ(form.presses, 2);
  EXPECT_TRUE(form.go->hasFocus());

  // The same with the mouse: the focus starts in the path box, the click moves it to Go, and it
  // must be there again after the job.
  form.path->setFocus();
  QTest::mouseClick(form.go, Qt::LeftButton);
  EXPECT_EQ(form.presses, 3);
  EXPECT_TRUE(form.go->hasFocus());
  QTest::keyClick(form.go, Qt::Key_Space);
  EXPECT_EQ(form.presses, 4);
}

TEST(Shell, AJobThatDisablesTheWindowLeavesTheFocusAndTheSelectionAsTheyWere) {
  RecordingDialogs::Install();
  SampleForm form;
  // Starts as a real widget, so the null found later must have been written by the job.
  QWidget* focusDuringJob = form.path;
  form.job = [&] {
    form.go->setEnabled(false);
    // Once the whole window is disabled no control can take the focus, so there is none during the
    // job.
    form.setEnabled(false);
    focusDuringJob = QApplication::focusWidget();
    form.go->setEnabled(true);
    form.setEnabled(true);
  };
  ShowActive(form);
  ASSERT_TRUE(form.path->hasFocus());
  // Four characters from index 3 of "C:\disc\list.als". The path box selects its whole text on
  // focus, so this partial selection shows whether the focus was given back without that.
  form.path->setSelection(3, 4);  // "disc"
  QTest::keyClick(form.path, Qt::Key_Return);
  EXPECT_EQ(form.presses, 1);
  EXPECT_EQ(focusDuringJob, nullptr);
  EXPECT_TRUE(form.path->hasFocus());
  EXPECT_EQ(form.path->selectedText(), "disc");
  // Without a selection there is the caret to keep: it must stay at 2, with nothing selected.
  form.path->setCursorPosition(2);
  QTest::keyClick(form.path, Qt::Key_Return);
  EXPECT_FALSE(form.path->hasSelectedText());
  EXPECT_EQ(form.path->cursorPosition(), 2);

  // A click moves the focus to Go before the job, so Go is where it must be afterwards. The count
  // is 3 after the two Enter presses.
  QTest::mouseClick(form.go, Qt::LeftButton);
  EXPECT_EQ(form.presses, 3);
  EXPECT_TRUE(form.go->hasFocus());
}

TEST(Shell, TheWindowOpensWhereTheWindowManagerPlacesNewWindows) {
  RecordingDialogs::Install();
  // A plain new window of the same size shows where the platform places new windows; the
  // dialog class would centre the tool's window on the screen instead.
  QWidget plain;
  // The same size as the form, so that the two positions can be compared.
  plain.setFixedSize(225, 89);
  plain.show();
  SampleForm form;
  form.show();
  QApplication::processEvents();
  // Qt sets this attribute once a position has been asked for; unset, it leaves the place to the
  // platform.
  EXPECT_FALSE(form.testAttribute(Qt::WA_Moved));
  EXPECT_EQ(form.pos(), plain.pos());
  EXPECT_NE(form.geometry().center(), form.screen()->availableGeometry().center());
}

TEST(Shell, TheWindowGivingTheFocusBackOrTheBoxsContextMenuClosingSelectsNothing) {
  RecordingDialogs::Install();
  SampleForm form;
  ShowActive(form);
  ASSERT_TRUE(form.path->hasFocus());
  form.path->setCursorPosition(3);  // the user placed the caret before "disc"

  // Another application's window takes the activation and gives it back.
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  QApplication::processEvents();
  // The box must have lost the focus here, or the checks after the return would prove nothing.
  ASSERT_FALSE(form.path->hasFocus());
  // This focus change comes from the window's activation and not from the user entering the box,
  // so the caret at 3 must survive. Selecting the text here would let the next key typed replace
  // the whole path.
  QApplication::setActiveWindow(&form);
  QApplication::processEvents();
  ASSERT_TRUE(form.path->hasFocus());
  EXPECT_FALSE(form.path->hasSelectedText());
  EXPECT_EQ(form.path->cursorPosition(), 3);

  // Paste from the box's own context menu goes in at the caret.
  QApplication::clipboard()->setText("X");
  const QPoint at(5, 5);
  // Sent straight to the box, at a point inside it; the box opens its menu in answer, and the menu
  // is then the active popup.
  QContextMenuEvent request(QContextMenuEvent::Mouse, at, form.path->mapToGlobal(at));
  QApplication::sendEvent(form.path, &request);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_TRUE(menu);
  QAction* paste = nullptr;
  for (QAction* action : menu->actions()) {
    // The ampersand marks the shortcut letter and may stand anywhere in the text, so it is taken
    // out first. The start is compared because the key combination may follow the name.
    if (action->text().remove('&').startsWith("Paste")) paste = action;
  }
  ASSERT_TRUE(paste && paste->isEnabled());
  // Clicks the middle of the entry's rectangle, so the paste runs through the menu as it would for
  // a user.
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
  // Had opening the menu selected the text, the "X" would have replaced all of it. It goes in at
  // index 3 instead and moves the caret to 4.
  EXPECT_EQ(form.path->text(), "C:\\Xdisc\\list.als");
  // The offscreen platform leaves no window active once the menu has gone; a desktop gives
  // the window the activation back.
  QApplication::processEvents();
  QApplication::setActiveWindow(&form);
  EXPECT_TRUE(form.path->hasFocus());
  EXPECT_FALSE(form.path->hasSelectedText());
  EXPECT_EQ(form.path->cursorPosition(), 4);
}

TEST(Shell, OpenFilePickerOffersOneFilterInTheFolderOfThePath) {
  auto& dialogs = RecordingDialogs::Install();
  SampleForm form;
  ShowActive(form);
  form.browse->click();  // cancelled
  ASSERT_EQ(dialogs.pickerCalls.size(), 1u);
  // The filter is shown as given, while the pattern is the part between its parentheses. The start
  // folder is cut from the path in the box.
  EXPECT_EQ(dialogs.pickerCalls[0].filterDescription, "ALS Files (*.als)");
  EXPECT_EQ(dialogs.pickerCalls[0].pattern, "*.als");
  EXPECT_EQ(dialogs.pickerCalls[0].startFolder, "C:\\disc");
  // A cancelled picker leaves the box as it was, but the focus still moves there and selects the
  // text.
  EXPECT_EQ(form.path->text(), "C:\\disc\\list.als");
  QApplication::processEvents();
  EXPECT_TRUE(form.path->hasFocus());
  EXPECT_EQ(form.path->selectedText(), form.path->text());

  dialogs.nextPick = "/home/me/sound.als";
  form.browse->click();
  EXPECT_EQ(form.path->text(), "/home/me/sound.als");

  // The click above used up the pick, so this call counts as cancelled. An empty filter becomes
  // the one for all files, and an empty path gives no start folder.
  EXPECT_EQ(shell::ShowOpenFile(&form, "", "", ""), "");
  EXPECT_EQ(dialogs.pickerCalls.back().filterDescription, "All Files (*.*)");
  EXPECT_EQ(dialogs.pickerCalls.back().pattern, "*.*");
  EXPECT_EQ(dialogs.pickerCalls.back().startFolder, "");
}

TEST(Shell, FolderPickerReturnsThePathOnCancel) {
  auto& dialogs = RecordingDialogs::Install();
  // No pick is set, so this call is cancelled and gives back the path it was given. The last
  // argument reaches the picker as its style.
  EXPECT_EQ(shell::BrowseForFolderPath(nullptr, "C:\\", "", true), "C:\\");
  EXPECT_TRUE(dialogs.pickerCalls.back().newStyle);
  dialogs.nextPick = "/srv/disc";
  EXPECT_EQ(shell::BrowseForFolderPath(nullptr, "C:\\", "", false), "/srv/disc");
  EXPECT_FALSE(dialogs.pickerCalls.back().newStyle);
}

TEST(Shell, ChoosingFromCodeRunsTheClickHandlerOnce) {
  RecordingDialogs::Install();
  SampleForm form;
  // Setting the checked state alone emits no click signal in Qt, so Choose has to see to it that
  // the handler runs.
  shell::Choose(form.second);
  EXPECT_TRUE(form.second->isChecked());
  EXPECT_EQ(form.secondClicks, 1);
  shell::Choose(form.first);
  EXPECT_FALSE(form.second->isChecked());
  // Choosing the first button clears the second, and being cleared must not count as a click on
  // it.
  EXPECT_EQ(form.secondClicks, 1);
}

TEST(Shell, AFailureInAHandlerIsReportedAndEndsTheTool) {
  auto& dialogs = RecordingDialogs::Install();
  // This name stands at the head of the reports below.
  shell::SetDisplayName("Sample");
  SampleForm form;
  shell::OnClick(form.browse, [] { throw platform::RuntimeError(platform::ErrorNumber::FileNotFound, "C:\\fixed.iso"); });
  form.browse->click();
  ASSERT_EQ(dialogs.reports.size(), 1u);
  // The number and its standard text come first; the detail given with the error follows on a line
  // of its own.
  EXPECT_EQ(dialogs.reports[0], "Sample: Run-time error '53': File not found\nC:\\fixed.iso");
  EXPECT_EQ(dialogs.endedWith, 1);

  // Emptied before each further case, so that a 1 found afterwards comes from that case and not
  // from the one before.
  dialogs.endedWith.reset();
  // An exception that is no RuntimeError becomes error 51, with its own text as the detail. Guard
  // returns false, so a caller can tell that the job did not finish.
  EXPECT_FALSE(shell::Guard(&form, [] { throw std::runtime_error("unexpected"); }));
  EXPECT_EQ(dialogs.reports.back(), "Sample: Run-time error '51': Internal error\nunexpected");
  EXPECT_EQ(dialogs.endedWith, 1);

  // Memory that cannot be had, in any form operator new reports it, is error 7.
  for (const std::function<void()>& allocation : std::vector<std::function<void()>>{[] { throw std::bad_alloc(); },
                                                                                     [] { throw std::bad_array_new_length(); }}) {
    dialogs.endedWith.reset();
    EXPECT_FALSE(shell::Guard(&form, allocation));
    EXPECT_EQ(dialogs.reports.back(), "Sample: Run-time error '7': Out of memory");
    EXPECT_EQ(dialogs.endedWith, 1);
  }
}

}  // namespace
