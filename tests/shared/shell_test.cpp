#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "platform/runtime_error.h"
#include "shared/shell/form.h"
#include "shared/shell/guard.h"
#include "shared/shell/modGlobal.h"
#include "shared/shell/window_icon.h"
#include "support/recording_dialogs.h"

namespace {

using testing_support::RecordingDialogs;

class SampleForm : public shell::Form {
 public:
  SampleForm() : Form("Sample", 225, 89) {
    path = AddTextBox("txtPath", "C:\\disc\\list.als", {16, 16, 169, 19}, 0);
    browse = AddButton("cmdBrowse", "...", {192, 16, 17, 19}, 1);
    other = AddTextBox("txtOther", "other", {16, 40, 40, 19}, 3);
    go = AddButton("cmdGo", "Go", {16, 64, 89, 25}, 2);
    first = AddOption("optFirst", "First", {120, 40, 50, 17}, 4);
    second = AddOption("optSecond", "Second", {170, 40, 50, 17}, 5);
    SetDefaultButton(go);
    shell::SelectOnFocus(path);
    shell::BindBrowse(browse, path, [this](const QString& text) { return shell::ShowOpenFile(this, text, "", "ALS Files (*.als)"); });
    shell::OnClick(go, [this] { ++presses; });
    shell::OnClick(second, [this] { ++secondClicks; });
  }
  QLineEdit *path, *other;
  QPushButton *browse, *go;
  QRadioButton *first, *second;
  int presses = 0, secondClicks = 0;
};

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
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(shell::WindowIcon().availableSizes().isEmpty());
  EXPECT_TRUE(shell::WindowIcon().availableSizes().contains(QSize(16, 16)));
  EXPECT_TRUE(shell::WindowIcon().availableSizes().contains(QSize(32, 32)));
  EXPECT_EQ(form.windowIcon().cacheKey(), shell::WindowIcon().cacheKey());  // taken from the application
  EXPECT_EQ(form.path->geometry(), QRect(16, 16, 169, 19));
  EXPECT_EQ(form.objectName(), "frmMain");
  // Tab order follows the given indexes, not the order of creation.
  std::vector<QString> names;
  for (QWidget* w : form.ControlsInTabOrder()) names.push_back(w->objectName());
  EXPECT_EQ(names, (std::vector<QString>{"txtPath", "cmdBrowse", "cmdGo", "txtOther", "optFirst", "optSecond"}));
}

TEST(Shell, CaptionsFitTheirControls) {
  // The widest captions of the kit's option buttons and check boxes, at their pixel widths.
  SampleForm form;
  const struct {
    const char* caption;
    int width;
  } captions[] = {{"Standard", 65}, {"Compact", 65}, {"Folder Dates", 97}, {"Pad tracks under 4 sec.", 137},
                  {"Stereo/Mono", 89}, {"Delete ADX", 89}, {"Cleanup", 65}, {"Delete trimmed files", 137}};
  for (const auto& c : captions) {
    QRadioButton option(c.caption, &form);
    QCheckBox check(c.caption, &form);
    EXPECT_LE(option.sizeHint().width(), c.width) << c.caption;
    EXPECT_LE(check.sizeHint().width(), c.width) << c.caption;
  }
  QFontMetrics metrics(QApplication::font());
  EXPECT_LE(metrics.height(), 19 - 4);  // a 19-pixel text box holds a line with its frame
}

TEST(Shell, FocusOpensOnTheFirstControlWithItsTextSelected) {
  RecordingDialogs::Install();
  SampleForm form;
  ShowActive(form);
  EXPECT_TRUE(form.path->hasFocus());
  EXPECT_EQ(form.path->selectedText(), form.path->text());

  // From code, and from a click: the whole text is selected either way.
  form.other->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(form.path->hasSelectedText());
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
  QTest::keyClick(form.go, Qt::Key_Tab);
  ASSERT_TRUE(form.other->hasFocus());
  EXPECT_FALSE(form.other->hasSelectedText());
  form.browse->setFocus();
  QTest::keyClick(form.browse, Qt::Key_Backtab);
  ASSERT_TRUE(form.path->hasFocus());
  QApplication::processEvents();
  EXPECT_EQ(form.path->selectedText(), form.path->text());
}

TEST(Shell, EnterPressesTheDefaultButtonAndEscapeKeepsTheWindow) {
  RecordingDialogs::Install();
  SampleForm form;
  ShowActive(form);
  QTest::keyClick(form.path, Qt::Key_Return);
  EXPECT_EQ(form.presses, 1);
  form.go->setEnabled(false);
  QTest::keyClick(form.path, Qt::Key_Return);
  EXPECT_EQ(form.presses, 1);
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_TRUE(form.isVisible());
}

TEST(Shell, OpenFilePickerOffersOneFilterInTheFolderOfThePath) {
  auto& dialogs = RecordingDialogs::Install();
  SampleForm form;
  ShowActive(form);
  form.browse->click();  // cancelled
  ASSERT_EQ(dialogs.pickerCalls.size(), 1u);
  EXPECT_EQ(dialogs.pickerCalls[0].filterDescription, "ALS Files (*.als)");
  EXPECT_EQ(dialogs.pickerCalls[0].pattern, "*.als");
  EXPECT_EQ(dialogs.pickerCalls[0].startFolder, "C:\\disc");
  EXPECT_EQ(form.path->text(), "C:\\disc\\list.als");
  QApplication::processEvents();
  EXPECT_TRUE(form.path->hasFocus());
  EXPECT_EQ(form.path->selectedText(), form.path->text());

  dialogs.nextPick = "/home/me/sound.als";
  form.browse->click();
  EXPECT_EQ(form.path->text(), "/home/me/sound.als");

  EXPECT_EQ(shell::ShowOpenFile(&form, "", "", ""), "");
  EXPECT_EQ(dialogs.pickerCalls.back().filterDescription, "All Files (*.*)");
  EXPECT_EQ(dialogs.pickerCalls.back().pattern, "*.*");
  EXPECT_EQ(dialogs.pickerCalls.back().startFolder, "");
}

TEST(Shell, FolderPickerReturnsThePathOnCancel) {
  auto& dialogs = RecordingDialogs::Install();
  EXPECT_EQ(shell::BrowseForFolderPath(nullptr, "C:\\", "", true), "C:\\");
  EXPECT_TRUE(dialogs.pickerCalls.back().newStyle);
  dialogs.nextPick = "/srv/disc";
  EXPECT_EQ(shell::BrowseForFolderPath(nullptr, "C:\\", "", false), "/srv/disc");
  EXPECT_FALSE(dialogs.pickerCalls.back().newStyle);
}

TEST(Shell, ChoosingFromCodeRunsTheClickHandlerOnce) {
  RecordingDialogs::Install();
  SampleForm form;
  shell::Choose(form.second);
  EXPECT_TRUE(form.second->isChecked());
  EXPECT_EQ(form.secondClicks, 1);
  shell::Choose(form.first);
  EXPECT_FALSE(form.second->isChecked());
  EXPECT_EQ(form.secondClicks, 1);
}

TEST(Shell, AFailureInAHandlerIsReportedAndEndsTheTool) {
  auto& dialogs = RecordingDialogs::Install();
  shell::SetDisplayName("Sample");
  SampleForm form;
  shell::OnClick(form.browse, [] { throw platform::RuntimeError(platform::ErrorNumber::FileNotFound, "C:\\fixed.iso"); });
  form.browse->click();
  ASSERT_EQ(dialogs.reports.size(), 1u);
  EXPECT_EQ(dialogs.reports[0], "Sample: Run-time error '53': File not found\nC:\\fixed.iso");
  EXPECT_EQ(dialogs.endedWith, 1);

  dialogs.endedWith.reset();
  EXPECT_FALSE(shell::Guard(&form, [] { throw std::runtime_error("unexpected"); }));
  EXPECT_EQ(dialogs.reports.back(), "Sample: Run-time error '51': Internal error\nunexpected");
  EXPECT_EQ(dialogs.endedWith, 1);
}

}  // namespace
