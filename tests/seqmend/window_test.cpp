#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "frmMain.h"
#include "shared/shell/headless.h"
#include "support/file_fixtures.h"
#include "support/host.h"
#include "support/loaded_window.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

struct Window : LoadedWindow<seqmend::frmMain> {
  Window() : LoadedWindow("Seqmend") {}
};

// The window's table is checked in tests/kit/window_tables_test.cpp; its box and "..." with the
// other folder windows' in tests/kit/folder_windows_test.cpp.

TEST_F(Window, EnterIndexesTheListOrSaysItIsMissing) {
  TempFolder folder;
  form.txtOrdlist->SetText(folder / "none.txt");
  user.PressIn(form.txtOrdlist, shell::Key::Enter);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], (shared::Message{"Input file not found", shared::MessageIcon::Error, "Error", shared::MessageKind::Failure}));
  EXPECT_TRUE(Holds(dialogs.disabledAtMessage[0], "cmdIndex"));  // the job's message comes while Index is disabled
  EXPECT_TRUE(form.cmdIndex->Enabled());

  WriteText(folder / "ordlist.txt", "A. 5\r\nB 6\r\n");
  form.txtOrdlist->SetText(folder / "ordlist.txt");
  user.PressIn(form.txtOrdlist, shell::Key::Enter);
  EXPECT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(ReadText(folder / "ordlist.txt"), "A 1\r\nB 2\r\n");
  EXPECT_TRUE(form.cmdIndex->Enabled());
}

TEST_F(Window, BatchLeavesTheLastNameInTheBox) {
  TempFolder folder;
  WriteText(folder / "a.txt", "A. 1\r\n");
  WriteText(folder / "b.txt", "B 1\r\n");
  form.txtOrdlist->SetText(folder.Str());
  form.cmdBatch->Press();
  EXPECT_EQ(form.txtOrdlist->Text(), "b.txt");
  EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"a.txt"});
  EXPECT_TRUE(form.cmdIndex->Enabled());
  EXPECT_TRUE(dialogs.messages.empty());
}

// Index disables itself while it works; the focus is back on it afterwards, so a second Space
// indexes again instead of running Batch on the list's path.
TEST_F(Window, IndexKeepsTheFocusThroughItsJob) {
  TempFolder folder;
  WriteText(folder / "ordlist.txt", "A. 5\r\nB 6\r\n");
  form.txtOrdlist->SetText(folder / "ordlist.txt");
  user.TabTo(form.cmdIndex);
  user.PressIn(form.cmdIndex, shell::Key::Space);
  EXPECT_TRUE(form.cmdIndex->HasFocus());
  EXPECT_EQ(ReadText(folder / "ordlist.txt"), "A 1\r\nB 2\r\n");
  WriteText(folder / "ordlist.txt", "C. 5\r\n");
  user.PressIn(form.cmdIndex, shell::Key::Space);
  EXPECT_EQ(ReadText(folder / "ordlist.txt"), "C 1\r\n");
  user.Click(form.cmdIndex);
  EXPECT_TRUE(form.cmdIndex->HasFocus());
  user.PressIn(form.cmdIndex, shell::Key::Enter);
  EXPECT_TRUE(form.cmdIndex->HasFocus());
  EXPECT_TRUE(dialogs.reports.empty());
  EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"ordlist.txt"});
}

// Enter on the focused Batch or "..." runs that button alone, never Index.
TEST_F(Window, EnterOnAFocusedBatchOrBrowseButtonRunsThatButtonAlone) {
  TempFolder folder;
  WriteText(folder / "a.txt", "A. 1\r\n");
  WriteText(folder / "b.txt", "B 1\r\n");
  form.txtOrdlist->SetText(folder.Str());
  user.TabTo(form.cmdBrowse);
  user.PressIn(form.cmdBrowse, shell::Key::Enter);
  EXPECT_EQ(dialogs.pickerCalls.size(), 1u);
  EXPECT_TRUE(form.txtOrdlist->HasFocus());
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"a.txt", "b.txt"}));
  user.TabTo(form.cmdBatch);
  user.PressIn(form.cmdBatch, shell::Key::Enter);
  EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"a.txt"});
  EXPECT_TRUE(form.cmdBatch->HasFocus());
  EXPECT_EQ(window->Count("Enabled cmdIndex"), 2 * 2);  // Index ran for each list Batch found, never on its own
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST(Program, HeadlessIndexAndBatch) {
  TempFolder folder;
  fs::create_directory(folder.Path() / "lists");
  WriteText(folder / "lists/dotted.txt", "\\DATA\\A.BIN 900\r\n\\DATA\\B. 17\r\n\\C.BIN\r\n");
  WriteText(folder / "lists/plain.txt", "\\DATA\\A.BIN 900\r\n");
  WriteText(folder / "single.txt", "\\X. 4\r\n");
  const MappedDrive drive('E', folder.Path());

  const auto index = RunProgram(SEQMEND_EXE, {"--set", "txtOrdlist=E:\\single.txt", "--press", "cmdIndex"});
  EXPECT_EQ(index.exitCode, 0) << index.err;
  EXPECT_EQ(index.err, "");
  EXPECT_EQ(ReadText(folder / "single.txt"), "\\X 1\r\n");

  const auto batch = RunProgram(SEQMEND_EXE, {"--set", "txtOrdlist=E:\\lists", "--press", "cmdBatch"});
  EXPECT_EQ(batch.exitCode, 0) << batch.err;
  EXPECT_EQ(NamesIn(folder.Path() / "lists"), std::vector<std::string>{"dotted.txt"});
  EXPECT_EQ(ReadText(folder / "lists/dotted.txt"), "\\DATA\\A.BIN 1\r\n\\DATA\\B 2\r\n\\C.BIN 3\r\n");

  const auto missing = RunProgram(SEQMEND_EXE, {"--set", "txtOrdlist=E:\\none.txt", "--press", "cmdIndex"});
  EXPECT_EQ(missing.exitCode, shell::kExitFailureShown);
  EXPECT_EQ(missing.err, "Error: Input file not found\n");

  // The default text names a file, not a folder (drive C is there, but not its folder; a test
  // leaves the system drive C of Windows as it is).
  std::optional<MappedDrive> systemDrive;
  if (!HostIsWindows()) systemDrive.emplace('C', folder.Path());
  const auto notAFolder = RunProgram(SEQMEND_EXE, {"--press", "cmdBatch"});
  EXPECT_EQ(notAFolder.exitCode, 1);
  EXPECT_NE(notAFolder.err.find("Seqmend: Run-time error '76': Path not found"), std::string::npos) << notAFolder.err;
}

}  // namespace
