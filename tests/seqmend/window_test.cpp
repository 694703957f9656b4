/*
 * Drives the Seqmend form and the program itself, checking the list files as well as the window.
 * The window tests share a fixture with the loaded form and recorded dialogs; they press buttons
 * or keys, then look at the text box, focus, messages and files. The last test runs the executable
 * with the same controls named on the command line. Several tests tell Index and Batch apart by
 * their effect: Index keeps a list without a dot, Batch deletes it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>

#include "frmMain.h"
#include "support/caption_fit.h"
#include "support/file_fixtures.h"
#include "support/loaded_window.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

struct Window : LoadedWindow<seqmend::frmMain> {
  Window() : LoadedWindow("Seqmend") {}
};

TEST_F(Window, StartsWithTheDefaultListSelected) {
  EXPECT_EQ(form.windowTitle(), "Seqmend");
  EXPECT_EQ(form.size(), QSize(225, 89));
  EXPECT_EQ(form.txtOrdlist->text(), "C:\\Program Files\\benchkit\\ordlist.txt");
  EXPECT_EQ(form.txtOrdlist->toolTip(), "Ordlist file you wish to reindex");
  EXPECT_EQ(form.cmdIndex->toolTip(), "Index the file");
  EXPECT_EQ(form.ControlsInTabOrder(), (std::vector<QWidget*>{form.txtOrdlist, form.cmdBrowse, form.cmdIndex, form.cmdBatch}));
  EXPECT_TRUE(form.txtOrdlist->hasFocus());
  EXPECT_EQ(form.txtOrdlist->selectedText(), form.txtOrdlist->text());
}

// The picker opens in the folder part of the text in the box, here C:\\lists. With nextPick unset
// it acts as cancelled and the text stays.
TEST_F(Window, BrowseOffersTextFilesAndKeepsTheTextOnCancel) {
  form.txtOrdlist->setText("C:\\lists\\old.txt");
  form.cmdBrowse->click();
  ASSERT_EQ(dialogs.pickerCalls.size(), 1u);
  EXPECT_EQ(dialogs.pickerCalls[0].filterDescription, "Text Files (*.txt)");
  EXPECT_EQ(dialogs.pickerCalls[0].pattern, "*.txt");
  EXPECT_EQ(dialogs.pickerCalls[0].startFolder, "C:\\lists");
  EXPECT_EQ(form.txtOrdlist->text(), "C:\\lists\\old.txt");
  dialogs.nextPick = "C:\\lists\\new.txt";
  form.cmdBrowse->click();
  EXPECT_EQ(form.txtOrdlist->text(), "C:\\lists\\new.txt");
  EXPECT_TRUE(form.txtOrdlist->hasFocus());
  EXPECT_EQ(form.txtOrdlist->selectedText(), "C:\\lists\\new.txt");
}

// Return in the text box runs Index. The first list is missing and gives one message; the count is
// still 1 after the second, so a successful job says nothing.
TEST_F(Window, EnterIndexesTheListOrSaysItIsMissing) {
  TempFolder folder;
  form.txtOrdlist->setText(QString::fromStdString(folder / "none.txt"));
  QTest::keyClick(form.txtOrdlist, Qt::Key_Return);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], (shared::Message{"Input file not found", shared::MessageIcon::Error, "Error", shared::MessageKind::Failure}));
  EXPECT_TRUE(dialogs.disabledAtMessage[0].contains("cmdIndex"));  // the job's message comes while Index is disabled
  EXPECT_TRUE(form.cmdIndex->isEnabled());

  WriteText(folder / "ordlist.txt", "A. 5\r\nB 6\r\n");
  form.txtOrdlist->setText(QString::fromStdString(folder / "ordlist.txt"));
  QTest::keyClick(form.txtOrdlist, Qt::Key_Return);
  EXPECT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(ReadText(folder / "ordlist.txt"), "A 1\r\nB 2\r\n");
  EXPECT_TRUE(form.cmdIndex->isEnabled());
}

// Batch replaces the folder path in the box with bare list names, and the last one stays there
// even though b.txt itself has been deleted. That list has no dot but follows one that had, so the
// flag must be set anew for each list or b.txt would be kept.
TEST_F(Window, BatchLeavesTheLastNameInTheBox) {
  TempFolder folder;
  WriteText(folder / "a.txt", "A. 1\r\n");
  WriteText(folder / "b.txt", "B 1\r\n");
  form.txtOrdlist->setText(QString::fromStdString(folder.Str()));
  form.cmdBatch->click();
  EXPECT_EQ(form.txtOrdlist->text(), "b.txt");
  EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"a.txt"});
  EXPECT_TRUE(form.cmdIndex->isEnabled());
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Window, EveryCaptionShowsWhole) { ExpectCaptionsFit(form); }

// Index disables itself while it works; the focus is back on it afterwards, so a second Space
// indexes again instead of running Batch on the list's path.
TEST_F(Window, IndexKeepsTheFocusThroughItsJob) {
  TempFolder folder;
  WriteText(folder / "ordlist.txt", "A. 5\r\nB 6\r\n");
  form.txtOrdlist->setText(QString::fromStdString(folder / "ordlist.txt"));
  TabTo(form.cmdIndex);
  QTest::keyClick(form.cmdIndex, Qt::Key_Space);
  EXPECT_TRUE(form.cmdIndex->hasFocus());
  EXPECT_EQ(ReadText(folder / "ordlist.txt"), "A 1\r\nB 2\r\n");
  // Fresh contents make the second press visible: the old list is already indexed, and indexing it
  // again would give the same text.
  WriteText(folder / "ordlist.txt", "C. 5\r\n");
  QTest::keyClick(form.cmdIndex, Qt::Key_Space);
  EXPECT_EQ(ReadText(folder / "ordlist.txt"), "C 1\r\n");
  // A mouse press must leave the focus on Index as well, so that the Return after it reaches the
  // same button.
  QTest::mouseClick(form.cmdIndex, Qt::LeftButton);
  EXPECT_TRUE(form.cmdIndex->hasFocus());
  QTest::keyClick(form.cmdIndex, Qt::Key_Return);
  EXPECT_TRUE(form.cmdIndex->hasFocus());
  EXPECT_TRUE(dialogs.reports.empty());
  EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"ordlist.txt"});
}

// Enter on the focused Batch or "..." runs that button alone, never Index.
TEST_F(Window, EnterOnAFocusedBatchOrBrowseButtonRunsThatButtonAlone) {
  TempFolder folder;
  WriteText(folder / "a.txt", "A. 1\r\n");
  WriteText(folder / "b.txt", "B 1\r\n");
  form.txtOrdlist->setText(QString::fromStdString(folder.Str()));
  // Counts the presses of Index directly, because files alone would not show one: with a folder
  // path in the box, Index finds no list and changes nothing.
  int indexes = 0;
  QObject::connect(form.cmdIndex, &QPushButton::clicked, [&] { ++indexes; });
  TabTo(form.cmdBrowse);
  QTest::keyClick(form.cmdBrowse, Qt::Key_Return);
  EXPECT_EQ(dialogs.pickerCalls.size(), 1u);
  EXPECT_TRUE(form.txtOrdlist->hasFocus());
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"a.txt", "b.txt"}));
  TabTo(form.cmdBatch);
  QTest::keyClick(form.cmdBatch, Qt::Key_Return);
  // a.txt loses a dot and is kept, b.txt has none and is deleted, so the single name left shows
  // that Batch ran.
  EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"a.txt"});
  EXPECT_TRUE(form.cmdBatch->hasFocus());
  EXPECT_EQ(indexes, 0);
  EXPECT_TRUE(dialogs.messages.empty());
}

// BENCHKIT_DRIVE_C maps C: to the temporary folder. The exit codes tell the endings apart: 0 for
// success, 3 when the job shows its message about a missing list, whose caption and text go to the
// error output, and 1 for a run-time error.
TEST(Program, HeadlessIndexAndBatch) {
  TempFolder folder;
  fs::create_directory(folder.Path() / "lists");
  WriteText(folder / "lists/dotted.txt", "\\DATA\\A.BIN 900\r\n\\DATA\\B. 17\r\n\\C.BIN\r\n");
  WriteText(folder / "lists/plain.txt", "\\DATA\\A.BIN 900\r\n");
  WriteText(folder / "single.txt", "\\X. 4\r\n");
  const std::vector<std::string> env{"BENCHKIT_DRIVE_C=" + folder.Str()};

  const auto index = RunProgram(SEQMEND_EXE, {"--set", "txtOrdlist=C:\\single.txt", "--press", "cmdIndex"}, env);
  EXPECT_EQ(index.exitCode, 0) << index.err;
  EXPECT_EQ(index.err, "");
  EXPECT_EQ(ReadText(folder / "single.txt"), "\\X 1\r\n");

  const auto batch = RunProgram(SEQMEND_EXE, {"--set", "txtOrdlist=C:\\lists", "--press", "cmdBatch"}, env);
  EXPECT_EQ(batch.exitCode, 0) << batch.err;
  // plain.txt has no dot before a weight, so Batch deletes it after indexing; dotted.txt loses the
  // one in "B. 17" and stays.
  EXPECT_EQ(NamesIn(folder.Path() / "lists"), std::vector<std::string>{"dotted.txt"});
  EXPECT_EQ(ReadText(folder / "lists/dotted.txt"), "\\DATA\\A.BIN 1\r\n\\DATA\\B 2\r\n\\C.BIN 3\r\n");

  const auto missing = RunProgram(SEQMEND_EXE, {"--set", "txtOrdlist=C:\\none.txt", "--press", "cmdIndex"}, env);
  EXPECT_EQ(missing.exitCode, 3);
  EXPECT_EQ(missing.err, "Error: Input file not found\n");

  // The default text names a file, not a folder.
  const auto notAFolder = RunProgram(SEQMEND_EXE, {"--press", "cmdBatch"}, env);
  EXPECT_EQ(notAFolder.exitCode, 1);
  EXPECT_NE(notAFolder.err.find("Seqmend: Run-time error '76': Path not found"), std::string::npos) << notAFolder.err;
}

}  // namespace
