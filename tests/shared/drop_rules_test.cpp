// Files and folders dropped on a window, by the form layer's rule (shared/shell/drops.h): which
// box takes which item and what text it gets, the focus and selection afterwards, what is
// refused, and that a drop never runs a handler and is never taken while one runs. The window
// runs on a recording backend: a drop is reported as a backend reports it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "shared/shell/drops.h"
#include "shared/shell/form.h"
#include "support/file_fixtures.h"
#include "support/host.h"
#include "support/recording_dialogs.h"
#include "support/recording_window.h"
#include "support/temp_folder.h"

namespace {

using testing_support::TempFolder;

// A box of every kind a path box can be, a box for a number, a button, a label.
class DropForm : public shell::Form {
 public:
  DropForm() : Form("Drops", 225, 160) {
    list = AddPathBox("txtList", "C:\\list.als", {16, 16, 169, 19}, 0, shell::PathBox::File);
    browse = AddButton("cmdBrowse", "...", {192, 16, 17, 19}, 1);
    folder = AddPathBox("txtFolder", "C:\\", {16, 40, 169, 19}, 2, shell::PathBox::Folder);
    prefix = AddPathBox("txtPrefix", "D:\\", {16, 64, 169, 19}, 3, shell::PathBox::FolderPrefix);
    either = AddPathBox("txtEither", "C:\\ordlist.txt", {16, 88, 169, 19}, 4, shell::PathBox::FileOrFolder);
    number = AddTextBox("txtNumber", "2048", {16, 112, 49, 19}, 5);
    go = AddButton("cmdGo", "Go", {72, 112, 89, 25}, 6);
    label = AddLabel("lblNote", "Note", {0, 140, 60, 17});
    SetDefaultButton(go);
    list->SelectOnFocus();
    go->OnClick([this] {
      ++presses;
      if (job) job();
    });
  }
  std::vector<shell::TextBox*> Boxes() const { return {list, folder, prefix, either, number}; }

  shell::TextBox *list, *folder, *prefix, *either, *number;
  shell::Button *browse, *go;
  shell::Label* label;
  int presses = 0;
  std::function<void()> job;
};

// The items a drop hands over: a file, a folder, a file of that folder, a name that is nowhere.
class Drops : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(files.Path() / "disc");
    testing_support::WriteText(file, "a.bin\r\n");
    testing_support::WriteText(inFolder, "");
  }

  testing_support::RecordingDialogs& dialogs = testing_support::RecordingDialogs::Install();
  TempFolder files;
  const std::string file = files / "list.als";
  const std::string disc = files / "disc";
  const std::string inFolder = (files.Path() / "disc" / "track01.wav").string();
  const std::string nowhere = files / "new.als";
  const std::string discWithSeparator = disc + (testing_support::HostIsWindows() ? "\\" : "/");
};

// A window as it opens, the focus on its first box, on a recording backend.
struct Opened {
  Opened() {
    auto recording = std::make_unique<testing_support::RecordingWindow>();
    window = recording.get();
    form.Attach(std::move(recording));
  }
  shell::Control* Named(const std::string& name) const { return form.ControlNamed(name); }
  shell::TextBox* Box(const std::string& name) const { return static_cast<shell::TextBox*>(form.ControlNamed(name)); }

  DropForm form;
  testing_support::RecordingWindow* window = nullptr;
};

// Which box a drop goes to and what it puts there, wherever it lands. The backend's question
// while the items are dragged has the drop's answer, and nothing else in the window changes.
TEST_F(Drops, TheBoxUnderTheDropTakesWhatItsKindTakesAndElsewhereTheFirstBoxThatTakesIt) {
  struct Case {
    const char* what;
    const char* under;  // "": between the controls
    std::vector<std::string> items;
    const char* box;  // "": refused
    std::string text;
    std::function<void(DropForm&)> setUp = {};  // besides the window as it opened
  };
  const Case cases[] = {
      {"a file on the file box", "txtList", {file}, "txtList", file},
      {"a folder on the file box", "txtList", {disc}, "", ""},
      {"a name that is nowhere on the file box", "txtList", {nowhere}, "txtList", nowhere},
      {"a folder on the folder box", "txtFolder", {disc}, "txtFolder", disc},
      {"a file on the folder box: its folder", "txtFolder", {inFolder}, "txtFolder", disc},
      {"a name that is nowhere on the folder box", "txtFolder", {nowhere}, "txtFolder", nowhere},
      {"a folder on the prefix box: with a separator", "txtPrefix", {disc}, "txtPrefix", discWithSeparator},
      {"a file on the prefix box: its folder with a separator", "txtPrefix", {inFolder}, "txtPrefix", discWithSeparator},
      {"a folder ending in a separator on the prefix box", "txtPrefix", {discWithSeparator}, "txtPrefix", discWithSeparator},
      {"a file on the box for either", "txtEither", {file}, "txtEither", file},
      {"a folder on the box for either", "txtEither", {disc}, "txtEither", disc},
      {"a file on the box for a number: the first box", "txtNumber", {file}, "txtList", file},
      {"a file on a button: the first box", "cmdGo", {file}, "txtList", file},
      {"a file on a label: the first box", "lblNote", {file}, "txtList", file},
      {"a file between the controls: the first box", "", {file}, "txtList", file},
      {"a folder elsewhere: the first box that takes a folder", "", {disc}, "txtFolder", disc},
      {"several items: the first", "txtList", {file, disc}, "txtList", file},
      {"several items, the first a folder, on the file box", "txtList", {disc, file}, "", ""},
      {"a first item that is no local file", "txtList", {"", file}, "", ""},
      {"no item", "txtList", {}, "", ""},
      {"a file on a disabled box", "txtList", {file}, "", "", [](DropForm& f) { f.list->SetEnabled(false); }},
      {"a file elsewhere while the first box is disabled: the next that takes it", "", {inFolder}, "txtFolder", disc,
       [](DropForm& f) { f.list->SetEnabled(false); }},
      {"a file while the window is disabled", "txtList", {file}, "", "", [](DropForm& f) { f.SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Opened opened;
    DropForm& form = opened.form;
    if (c.setUp) c.setUp(form);
    std::vector<std::string> before;
    for (shell::TextBox* box : form.Boxes()) before.push_back(box->Text());
    shell::Control* under = opened.Named(c.under);
    shell::Control* focused = form.Focused();
    const bool taken = *c.box != '\0';
    EXPECT_EQ(form.Input().DropWouldBeTaken(under, c.items), taken);
    EXPECT_EQ(form.Input().Dropped(under, c.items), taken);
    for (std::size_t i = 0; i < form.Boxes().size(); ++i) {
      shell::TextBox* box = form.Boxes()[i];
      EXPECT_EQ(box->Text(), box->Name() == c.box ? c.text : before[i]) << box->Name();
    }
    EXPECT_EQ(form.Focused(), taken ? opened.Named(c.box) : focused);
    EXPECT_EQ(form.presses, 0);
  }
}

// The box holds the path as the "..." picker would put it: the focus there, the whole path
// selected in a box that selects on focus (typing replaces it), else the caret behind it. The
// focus moves there once, straight from where it was; Enter then presses the default button.
TEST_F(Drops, TheBoxGetsTheFocusAndTheSelectionOfAPickedPath) {
  Opened opened;
  DropForm& form = opened.form;
  ASSERT_TRUE(form.list->HasFocus());
  const auto& calls = opened.window->calls;
  const auto before = static_cast<std::ptrdiff_t>(calls.size());
  ASSERT_TRUE(form.Input().Dropped(form.folder, {disc}));
  EXPECT_TRUE(form.folder->HasFocus());
  EXPECT_EQ(form.folder->Selection(), (shell::TextSelection{form.folder->Length(), form.folder->Length()}));
  std::vector<std::string> focusMoves;
  std::copy_if(calls.begin() + before, calls.end(), std::back_inserter(focusMoves),
               [](const std::string& call) { return call.starts_with("TakeFocus") || call == "DropFocus"; });
  EXPECT_EQ(focusMoves, std::vector<std::string>{"TakeFocus txtFolder Code"});
  // The backend shows the new text, the focus and the selection, in that order.
  const auto text = std::find(calls.begin(), calls.end(), "Text txtFolder");
  const auto focus = std::find(text, calls.end(), "TakeFocus txtFolder Code");
  EXPECT_NE(focus, calls.end());
  EXPECT_NE(std::find(focus, calls.end(), "Selection txtFolder"), calls.end());

  // Onto the box that has the focus already, selecting on focus: selected again.
  ASSERT_TRUE(form.Input().Dropped(form.list, {file}));
  form.list->Select({0, 0});
  ASSERT_TRUE(form.Input().Dropped(form.list, {file}));
  EXPECT_EQ(form.list->SelectedText(), file);

  EXPECT_EQ(form.presses, 0);
  EXPECT_TRUE(form.Input().KeyDown(shell::Key::Enter));
  EXPECT_EQ(form.presses, 1);
}

// While a handler runs (its job, a message box it shows, a picker) no drop is taken: the
// backend shows the no-drop cursor, and nothing is held back for after the handler.
TEST_F(Drops, NoDropIsTakenWhileAHandlerRuns) {
  Opened opened;
  DropForm& form = opened.form;
  bool wouldTake = true, took = true;
  form.job = [&] {
    wouldTake = form.Input().DropWouldBeTaken(form.list, {file});
    took = form.Input().Dropped(form.list, {file});
  };
  form.Input().KeyDown(shell::Key::Enter);
  EXPECT_EQ(form.presses, 1);
  EXPECT_FALSE(wouldTake);
  EXPECT_FALSE(took);
  EXPECT_EQ(form.list->Text(), "C:\\list.als");
  // Afterwards drops are taken again.
  EXPECT_TRUE(form.Input().Dropped(form.list, {file}));
  EXPECT_EQ(form.list->Text(), file);
}

// What each kind of box gets for an item, without a window: the rule the table above applies.
TEST_F(Drops, EachKindOfBoxGetsItsTextForAnItem) {
  using shell::PathBox;
  struct Case {
    PathBox kind;
    std::string item;
    std::optional<std::string> text;
  } cases[] = {
      {PathBox::None, file, std::nullopt},        {PathBox::File, file, file},
      {PathBox::File, disc, std::nullopt},        {PathBox::Folder, inFolder, disc},
      {PathBox::FolderPrefix, nowhere, nowhere + (testing_support::HostIsWindows() ? "\\" : "/")},
      {PathBox::FileOrFolder, inFolder, inFolder}, {PathBox::Folder, "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(shell::DroppedText(c.kind, c.item), c.text) << static_cast<int>(c.kind) << " " << c.item;
}

}  // namespace
