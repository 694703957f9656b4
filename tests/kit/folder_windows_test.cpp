// The windows of one path box, its "..." button and a button that runs the job on what the box
// names (ratesieve, twincleave, seqmend), as tables: what each does alike is tested here once a
// row, and each tool's own window tests test what is its own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ratesieve/frmMain.h"
#include "seqmend/frmMain.h"
#include "support/adx_fixtures.h"
#include "support/loaded_window.h"
#include "support/picker_wiring.h"
#include "support/temp_folder.h"
#include "twincleave/frmMain.h"

namespace {

using namespace testing_support;

// What a row's test sees of its window, opened as Main opens it (support/loaded_window.h).
struct PathWindow {
  RecordingDialogs& dialogs;
  User& user;
  shell::TextBox* box;
  shell::Button* browse;
  shell::Button* job;
};

template <typename FormType>
struct Opened final : LoadedWindow<FormType> {
  explicit Opened(const char* displayName) : LoadedWindow<FormType>(displayName) { this->SetUp(); }
  void TestBody() override {}
  using LoadedWindow<FormType>::dialogs;
  using LoadedWindow<FormType>::form;
  using LoadedWindow<FormType>::user;
};

// Opens the window, runs a test on it, and closes it again.
using Opener = std::function<void(const std::function<void(PathWindow&)>&)>;

template <typename FormType>
Opener OpenerOf(const char* displayName, shell::TextBox* FormType::*box, shell::Button* FormType::*browse,
                shell::Button* FormType::*job) {
  return [=](const std::function<void(PathWindow&)>& test) {
    Opened<FormType> opened(displayName);
    PathWindow window{opened.dialogs, opened.user, opened.form.*box, opened.form.*browse, opened.form.*job};
    test(window);
  };
}

Opener RatesieveWindow() {
  using ratesieve::frmMain;
  return OpenerOf("Ratesieve", &frmMain::txtDir, &frmMain::cmdBrowse, &frmMain::cmdSort);
}
Opener TwincleaveWindow() {
  using twincleave::frmMain;
  return OpenerOf("Twincleave", &frmMain::txtDir, &frmMain::cmdBrowse, &frmMain::cmdSplit);
}
Opener SeqmendWindow() {
  using seqmend::frmMain;
  return OpenerOf("Seqmend", &frmMain::txtOrdlist, &frmMain::cmdBrowse, &frmMain::cmdIndex);
}

struct PathRow {
  const char* tool;
  Opener open;
  std::string typed;             // the box's text when "..." is clicked
  shell::PickerRequest request;  // what "..." must ask its picker for it
};

std::vector<PathRow> PathWindows() {
  return {
      {"Ratesieve", RatesieveWindow(), "D:\\voices", FolderPicker(false)},
      {"Twincleave", TwincleaveWindow(), "C:\\Program Files\\benchkit\\work", FolderPicker(false)},
      {"Seqmend", SeqmendWindow(), "C:\\lists\\old.txt", FilePicker("C:\\lists", "Text Files (*.txt)", "*.txt")},
  };
}

// The windows whose job works on the folder the box names.
struct FolderJobRow {
  const char* tool;
  Opener open;
  std::function<void(const TempFolder&)> writeInputs;  // a.adx, which a run takes
  std::function<void(const TempFolder&, const RecordingDialogs&)> expectRunDone;
};

std::vector<FolderJobRow> FolderJobs() {
  return {
      {"Ratesieve", RatesieveWindow(), [](const TempFolder& folder) { WriteFile(folder / "a.adx", AdxHeader(2, 44100)); },
       [](const TempFolder& folder, const RecordingDialogs&) { EXPECT_TRUE(Exists(folder.Path() / "44100" / "a.adx")); }},
      {"Twincleave", TwincleaveWindow(),
       [](const TempFolder& folder) { WriteFile(folder / "a.adx", Join({AdxHeader(2, 44100), Frame(1), Frame(2)})); },
       [](const TempFolder& folder, const RecordingDialogs& dialogs) {
         EXPECT_EQ(dialogs.messages.size(), 1u);
         EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"a.adx", "al.adx", "ar.adx"}));
       }},
  };
}

TEST(FolderWindows, EachPathBoxOpensWithItsTextSelected) {
  for (const PathRow& row : PathWindows()) {
    SCOPED_TRACE(row.tool);
    row.open([](PathWindow& window) { EXPECT_EQ(window.box->SelectedText(), window.box->Text()); });
  }
}

TEST(FolderWindows, BrowseFillsTheBoxFromItsPicker) {
  for (const PathRow& row : PathWindows()) {
    SCOPED_TRACE(row.tool);
    row.open([&](PathWindow& window) { ExpectPickersWired(window.user, window.dialogs, {{window.browse, window.box, row.typed, row.request}}); });
  }
}

// Enter on the focused "..." opens the picker and runs no job; the job's button keeps the focus
// through its job.
TEST(FolderWindows, EnterOnTheFocusedBrowseButtonRunsNoJobAndTheJobButtonKeepsTheFocus) {
  for (const FolderJobRow& row : FolderJobs()) {
    SCOPED_TRACE(row.tool);
    row.open([&](PathWindow& window) {
      TempFolder folder;
      row.writeInputs(folder);
      window.box->SetText(folder.Str());
      window.user.TabTo(window.browse);
      window.user.PressIn(window.browse, shell::Key::Enter);
      EXPECT_EQ(window.dialogs.pickerCalls.size(), 1u);
      EXPECT_TRUE(window.box->HasFocus());
      EXPECT_TRUE(window.dialogs.messages.empty());
      EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"a.adx"});
      window.user.TabTo(window.job);
      window.user.PressIn(window.job, shell::Key::Space);
      row.expectRunDone(folder, window.dialogs);
      EXPECT_TRUE(window.job->HasFocus());
    });
  }
}

TEST(FolderWindows, AMissingFolderIsReportedAndEndsTheTool) {
  for (const FolderJobRow& row : FolderJobs()) {
    SCOPED_TRACE(row.tool);
    row.open([&](PathWindow& window) {
      TempFolder folder;
      window.box->SetText(folder / "none");
      window.job->Press();
      EXPECT_TRUE(window.dialogs.messages.empty());
      ASSERT_TRUE(window.dialogs.EndedWithOneReport(std::string(row.tool) + ": Run-time error '76': Path not found"));
      // The report comes while the job holds its button.
      EXPECT_TRUE(Holds(window.dialogs.disabledAtReport[0], window.job->Name()));
    });
  }
}

}  // namespace
