// The Win32 backend's dialogs as the system shows them, answered as a user answers them: the
// message boxes and the run-time error report (title, text, icon, owner, Enter), the file
// picker (the folder it opens in, its one filter entry, the path it gives back, cancel, a name
// that does not exist), the folder picker, and DoEvents. The dialogs block the test's thread;
// a DialogUser acts from inside their modal loops, and the window's handlers run as for a
// user's click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime_error.h"
#include "platform/unicode.h"
#include "platform/win32/wide_text.h"
#include "shared/shell/form.h"
#include "shared/shell/modGlobal.h"
#include "shared/shell/window_job_ui.h"
#include "support/file_fixtures.h"
#include "support/host.h"
#include "support/temp_folder.h"
#include "support/win32/dialog_user.h"
#include "support/win32/shown_window.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_support::DialogInFront;
using testing_support::DialogStep;
using testing_support::DialogUser;
using testing_support::TextOf;

// A window with a file box and a folder box, each with its "..." button, as the tools have them.
class PickerForm : public shell::Form {
 public:
  PickerForm() : Form("Sample", 225, 89) {
    file = AddTextBox("txtFile", "", {16, 16, 169, 19}, 0);
    browseFile = AddButton("cmdFile", "...", {192, 16, 17, 19}, 1);
    folder = AddTextBox("txtFolder", "", {16, 40, 169, 19}, 2);
    browseFolder = AddButton("cmdFolder", "...", {192, 40, 17, 19}, 3);
    go = AddButton("cmdGo", "Go", {16, 64, 89, 25}, 4);
    status = AddLabel("lblStatus", "Ready", {112, 68, 100, 17});
    SetDefaultButton(go);
    file->SelectOnFocus();
    folder->SelectOnFocus();
    shell::BindBrowse(browseFile, file, [this](const std::string& text) { return shell::ShowOpenFile(this, text, title, filter); });
    shell::BindBrowse(browseFolder, folder, [this](const std::string& text) { return shell::BrowseForFolderPath(this, text, "", true); });
    go->OnClick([this] { ++presses; });
  }

  shell::TextBox *file, *folder;
  shell::Button *browseFile, *browseFolder, *go;
  shell::Label* status;
  std::string title, filter = "ALS Files (*.als)";
  int presses = 0;  // Enter that reached the window instead of a dialog would press Go
};

struct Shown : testing_support::Win32Shown<PickerForm> {
  Shown() : Win32Shown("Sample", testing_support::Dialogs::System) {}
  HWND Window() const { return window->Handle(); }
};

using platform::win32::Wide;

std::wstring ClassOf(HWND window) {
  wchar_t kind[64] = {};
  GetClassNameW(window, kind, 64);
  return kind;
}

// Every control of a dialog, its children's children too.
std::vector<HWND> ControlsOf(HWND dialog) {
  std::vector<HWND> found;
  EnumChildWindows(
      dialog,
      [](HWND control, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(control);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// What a message box shows: its caption, the text of its static controls, and the icon of
// the one with the SS_ICON style (none when no icon control shows one).
struct BoxSeen {
  std::wstring title, text;
  HICON icon = nullptr;
  HWND owner = nullptr;
  bool ownerEnabled = true;
};

BoxSeen LookAtBox(HWND box) {
  BoxSeen seen;
  seen.title = TextOf(box);
  for (const HWND control : ControlsOf(box)) {
    if (ClassOf(control) != L"Static" || !IsWindowVisible(control)) continue;
    if ((GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
      seen.icon = reinterpret_cast<HICON>(SendMessageW(control, STM_GETICON, 0, 0));
    } else {
      seen.text += TextOf(control);
    }
  }
  seen.owner = GetWindow(box, GW_OWNER);
  seen.ownerEnabled = IsWindowEnabled(seen.owner);
  return seen;
}

// The message box that `show` puts in front of the window, looked at and closed with Enter.
BoxSeen AnswerBox(const Shown& shown, const std::function<void()>& show) {
  BoxSeen seen;
  HWND box = nullptr;
  DialogUser user({testing_support::Await(shown.Window(), box, "a box in front of the window"),
                   testing_support::Look(box, [&](HWND in) { seen = LookAtBox(in); }), testing_support::Press(box, VK_RETURN)});
  show();
  EXPECT_TRUE(user.Finished());
  EXPECT_FALSE(IsWindow(box)) << "the box stayed";
  return seen;
}

// An icon's picture drawn at a size on a fixed background, pixel by pixel.
std::vector<std::uint32_t> PictureOf(HICON icon, SIZE size) {
  BITMAPINFO format{};
  format.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const HDC dc = CreateCompatibleDC(nullptr);
  const HBITMAP bitmap = CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ previous = SelectObject(dc, bitmap);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.cx * size.cy), 0x00ff00ffu);
  std::copy(pixels.begin(), pixels.end(), static_cast<std::uint32_t*>(bits));
  DrawIconEx(dc, 0, 0, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
  GdiFlush();
  std::copy_n(static_cast<const std::uint32_t*>(bits), pixels.size(), pixels.begin());
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixels;
}

SIZE SizeOf(HICON icon) {
  ICONINFO info{};
  GetIconInfo(icon, &info);
  BITMAP bitmap{};
  GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  const SIZE size{bitmap.bmWidth, info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2};  // a mask alone holds two
  if (info.hbmColor) DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return size;
}

// The icon shown is the system's icon `id`: its shared handle (LoadIcon, at the standard size),
// or the same picture at the size shown (a box scaled to its monitor's DPI may load its own).
::testing::AssertionResult IsSystemIcon(HICON shown, WORD id) {
  if (!shown) return ::testing::AssertionFailure() << "no icon shown";
  if (shown == LoadIconW(nullptr, MAKEINTRESOURCEW(id))) return ::testing::AssertionSuccess();
  const SIZE size = SizeOf(shown);
  // The same number names the system's icon as an OEM image, which LoadImage gives at any size.
  const auto system = static_cast<HICON>(LoadImageW(nullptr, MAKEINTRESOURCEW(id), IMAGE_ICON, size.cx, size.cy, 0));
  if (!system) return ::testing::AssertionFailure() << "no system icon " << id << " of " << size.cx << " pixels";
  const bool same = PictureOf(shown, size) == PictureOf(system, size);
  DestroyIcon(system);
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "another picture than the system's icon " << id;
}

// IDI_INFORMATION and IDI_ERROR (OIC_INFORMATION and OIC_ERROR) as numbers, for the wide calls.
constexpr WORD kInformationIcon = 32516, kErrorIcon = 32513;

TEST(Win32Dialogs, AMessageBoxShowsItsTitleTextAndIconInFrontOfItsWindowAndEnterClosesIt) {
  const struct {
    shared::MessageIcon icon;
    std::optional<WORD> system;
  } cases[] = {{shared::MessageIcon::Information, kInformationIcon}, {shared::MessageIcon::Error, kErrorIcon}, {shared::MessageIcon::None, {}}};
  Shown shown;
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.icon));
    const shared::Message message{"Cannot find C:\\Jérôme\\ボイス.als\nNothing was written.", c.icon, "Stackbind"};
    const BoxSeen seen = AnswerBox(shown, [&] { shell::ShowMessage(&shown.form, message); });
    EXPECT_EQ(seen.title, L"Stackbind");
    EXPECT_EQ(seen.text, L"Cannot find C:\\Jérôme\\ボイス.als\nNothing was written.");
    if (c.system) {
      EXPECT_TRUE(IsSystemIcon(seen.icon, *c.system));
    } else {
      EXPECT_EQ(seen.icon, nullptr);
    }
    EXPECT_EQ(seen.owner, shown.Window());
    EXPECT_FALSE(seen.ownerEnabled) << "the window took input while its box was shown";
    EXPECT_TRUE(IsWindowEnabled(shown.Window()));
  }
  EXPECT_FALSE(IsSystemIcon(LoadIconW(nullptr, MAKEINTRESOURCEW(kInformationIcon)), kErrorIcon));  // the look tells icons apart
  EXPECT_EQ(shown.form.presses, 0) << "Enter reached the window";
}

TEST(Win32Dialogs, TheRunTimeErrorReportShowsTheErrorIconUnderTheDisplayNameAndTheToolEnds) {
  Shown shown;
  const platform::RuntimeError error(platform::ErrorNumber::PathNotFound, "C:\\Jérôme\\ボイス");
  const BoxSeen seen = AnswerBox(shown, [&] { shell::Guard(&shown.form, [&] { throw error; }); });
  EXPECT_EQ(seen.title, L"Sample");
  EXPECT_EQ(seen.text, Wide(error.Report()));
  EXPECT_TRUE(IsSystemIcon(seen.icon, kErrorIcon));
  EXPECT_EQ(seen.owner, shown.Window());
  EXPECT_FALSE(seen.ownerEnabled);
  EXPECT_EQ(shown.endedWith, 1);
}

// What a picker shows: its caption, the items of its one drop-down list (the file types), the
// kind of control the keyboard is in, and whether it holds its window still.
struct PickerSeen {
  std::wstring title;
  std::vector<std::wstring> fileTypes;
  std::wstring focusedKind;
  HWND owner = nullptr;
  bool ownerEnabled = true;
  bool refused = false;  // Enter on the typed name left the picker in front
};

PickerSeen LookAtPicker(HWND picker) {
  PickerSeen seen;
  seen.title = TextOf(picker);
  for (const HWND control : ControlsOf(picker)) {
    if (ClassOf(control) != L"ComboBox" || !IsWindowVisible(control)) continue;
    if ((GetWindowLongW(control, GWL_STYLE) & 3) != CBS_DROPDOWNLIST) continue;
    const LRESULT count = SendMessageW(control, CB_GETCOUNT, 0, 0);
    for (LRESULT item = 0; item < count; ++item) {
      std::wstring text(static_cast<std::size_t>(SendMessageW(control, CB_GETLBTEXTLEN, item, 0)) + 1, L'\0');
      text.resize(static_cast<std::size_t>(SendMessageW(control, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text.data()))));
      seen.fileTypes.push_back(text);
    }
  }
  seen.focusedKind = ClassOf(GetFocus());
  seen.owner = GetWindow(picker, GW_OWNER);
  seen.ownerEnabled = IsWindowEnabled(seen.owner);
  return seen;
}

// What the user does at a picker: types a name and presses Enter, or presses Escape.
struct Answer {
  std::wstring typed;   // empty: Escape
  bool mayBeRefused = false;  // if the picker will not take the name: close what it says, then Escape
};

// Clicks the "..." button and answers the picker that comes up in front of the window.
PickerSeen Pick(Shown& shown, shell::Button* browse, const Answer& answer) {
  PickerSeen seen;
  HWND picker = nullptr, refusal = nullptr;
  const HWND window = shown.Window();
  std::vector<DialogStep> steps = {testing_support::Await(window, picker, "the picker in front of the window"),
                                   testing_support::Look(picker, [&](HWND in) { seen = LookAtPicker(in); })};
  if (!answer.typed.empty()) {
    steps.push_back(testing_support::Type(picker, answer.typed));
    steps.push_back(testing_support::Press(picker, VK_RETURN));
  }
  if (answer.mayBeRefused) {
    // The picker takes the name and closes, or says why not in a box of its own (Windows: "File
    // not found", wine: "File does not exist"), closed with Enter; then the picker is in front
    // again, with the name, and Escape closes it.
    auto taken = std::make_shared<bool>(false);
    steps.push_back({"the picker closed, or a box about the name", [&, taken](std::chrono::milliseconds waited) {
                       *taken = !IsWindow(picker);
                       refusal = DialogInFront(picker);
                       return *taken || refusal || waited > 5s;  // a folder typed is opened: no box
                     }});
    steps.push_back({"the box closed with Enter", [&, taken](std::chrono::milliseconds) {
                       if (refusal && !*taken) testing_support::SendKey(VK_RETURN);
                       return true;
                     }});
    steps.push_back({"the picker in front again", [&, taken](std::chrono::milliseconds) {
                       seen.refused = !*taken && DialogInFront(window) == picker;
                       return *taken || seen.refused;
                     }});
    const DialogStep escape = testing_support::Press(picker, VK_ESCAPE);
    steps.push_back({escape.what, [escape, taken](std::chrono::milliseconds waited) { return *taken || escape.done(waited); }});
  } else if (answer.typed.empty()) {
    steps.push_back(testing_support::Press(picker, VK_ESCAPE));
  }
  // Generous: on a busy machine wine's picker takes seconds to open a folder, and the folder
  // case waits 5 s for a box that never comes.
  DialogUser user(std::move(steps), 60s);
  shown.Click(browse);
  if (answer.mayBeRefused && !seen.refused) {
    EXPECT_FALSE(IsWindow(picker)) << "the picker neither took the name nor refused it";  // it took it: no steps after
  } else {
    EXPECT_TRUE(user.Finished());
  }
  EXPECT_EQ(seen.owner, window);
  EXPECT_FALSE(seen.ownerEnabled) << "the window took input while its picker was shown";
  EXPECT_EQ(seen.focusedKind, L"Edit") << "the name box has no focus at opening";
  return seen;
}

// The box has the focus again, its whole text selected (the browse pattern), as Windows counts.
void ExpectFocusedWithTextSelected(const Shown& shown, const shell::TextBox* box) {
  EXPECT_EQ(shown.Focused(), box);
  DWORD start = 1, end = 0;
  SendMessageW(shown.Handle(box), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, Wide(box->Text()).size());
}

// A folder of the picker tests: disc\ with a list and a text, Jérôme\ with a list named in
// Japanese and a folder. The process works in the folder itself (TempFolder), so relative
// paths are found from there.
struct PickerFolder {
  PickerFolder() {
    fs::create_directories(Here("disc"));
    fs::create_directories(Here("Jérôme/benchkit-sub"));
    testing_support::WriteText(Here("disc/pick.als"), "a.bin\r\n");
    testing_support::WriteText(Here("disc/notes.txt"), "notes\r\n");
    testing_support::WriteText(Here("Jérôme/ボイス.als"), "a.bin\r\n");
  }
  // The host path of a name in the folder, written in UTF-8.
  fs::path Here(const std::string& utf8) const { return root / platform::PathOfUtf8(utf8); }
  // The full path text of a name in the folder, as the system spells it.
  std::string Text(const std::string& utf8 = "") const {
    return platform::Utf8OfPath(root) + (utf8.empty() ? "" : "\\" + utf8);
  }

  testing_support::TempFolder temp;
  const fs::path root = testing_support::SpeltAsStored(temp.Path());
};

TEST(Win32Dialogs, TheFilePickerOpensInThePathsFolderOffersItsOneFilterAndGivesTheFileTypedInIt) {
  PickerFolder folder;
  const testing_support::MappedDrive driveR('R', folder.Here("disc"));
  const std::string drive = folder.Text().substr(0, 2);  // "C:", the current drive
  const struct {
    std::string path, title, filter;
    std::wstring offered, typed;
    std::string chosen;
  } cases[] = {
      {folder.Text("disc\\list.als"), "", "ALS Files (*.als)", L"ALS Files (*.als)", L"pick.als", folder.Text("disc\\pick.als")},
      {"disc\\list.als", "", "ALS Files (*.als)", L"ALS Files (*.als)", L"pick.als", folder.Text("disc\\pick.als")},
      {drive + "disc\\list.als", "", "Text Files (*.txt)", L"Text Files (*.txt)", L"notes.txt", folder.Text("disc\\notes.txt")},
      {folder.Text("disc/list.als"), "", "ALS Files (*.als)", L"ALS Files (*.als)", L"pick.als", folder.Text("disc\\pick.als")},
      {"R:\\list.als", "Choose a list", "ALS Files (*.als)", L"ALS Files (*.als)", L"pick.als", "R:\\pick.als"},
      {folder.Text("disc\\list.als"), "", "", L"All Files (*.*)", L"notes.txt", folder.Text("disc\\notes.txt")},
      {folder.Text("Jérôme\\list.als"), "", "ALS Files (*.als)", L"ALS Files (*.als)", L"ボイス.als", folder.Text("Jérôme\\ボイス.als")},
  };
  Shown shown;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + " with " + (c.filter.empty() ? "no filter" : c.filter));
    shown.form.file->SetText(c.path);
    shown.form.title = c.title;
    shown.form.filter = c.filter;
    const PickerSeen seen = Pick(shown, shown.form.browseFile, {c.typed});
    EXPECT_EQ(shown.form.file->Text(), c.chosen);
    EXPECT_EQ(seen.fileTypes, std::vector<std::wstring>{c.offered});
    if (!c.title.empty()) {
      EXPECT_EQ(seen.title, Wide(c.title));
    } else {
      EXPECT_FALSE(seen.title.empty()) << "no title of the dialog's own";
    }
    ExpectFocusedWithTextSelected(shown, shown.form.file);
    EXPECT_TRUE(testing_support::SameEntry(fs::current_path(), folder.root)) << "the picker changed the current folder";
  }
  EXPECT_EQ(shown.form.presses, 0) << "Enter reached the window";
}

TEST(Win32Dialogs, CancellingTheFilePickerOrTypingAFileThatDoesNotExistLeavesTheBoxsText) {
  PickerFolder folder;
  const struct {
    const char* what;
    Answer answer;
  } cases[] = {{"Escape", {}}, {"a missing file", {L"missing.als", true}}, {"a folder", {L"..\\Jérôme\\benchkit-sub", true}}};
  Shown shown;
  const std::string path = folder.Text("disc\\list.als");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    shown.form.file->SetText(path);
    const PickerSeen seen = Pick(shown, shown.form.browseFile, c.answer);
    EXPECT_EQ(seen.refused, c.answer.mayBeRefused);
    EXPECT_EQ(shown.form.file->Text(), path);
    ExpectFocusedWithTextSelected(shown, shown.form.file);
  }
  EXPECT_EQ(shown.form.presses, 0) << "Enter reached the window";
}

// The user's Desktop folder, where the shell's folder tree begins.
std::string DesktopText() {
  wchar_t* path = nullptr;
  if (FAILED(SHGetKnownFolderPath(FOLDERID_Desktop, 0, nullptr, &path))) return {};
  const std::string text = platform::win32::Narrow(path);
  CoTaskMemFree(path);
  return text;
}

TEST(Win32Dialogs, TheFolderPickerGivesTheFolderTypedAndNothingOnCancelAndRemembersNoFolder) {
  PickerFolder folder;
  Shown shown;
  shown.form.folder->SetText("C:\\before");
  Pick(shown, shown.form.browseFolder, {Wide(folder.Text("Jérôme"))});
  EXPECT_EQ(shown.form.folder->Text(), folder.Text("Jérôme"));
  ExpectFocusedWithTextSelected(shown, shown.form.folder);

  shown.form.folder->SetText("C:\\before");
  Pick(shown, shown.form.browseFolder, {});
  EXPECT_EQ(shown.form.folder->Text(), "C:\\before");
  ExpectFocusedWithTextSelected(shown, shown.form.folder);

  // The next picker opens at the top of the folder tree again, not where the user was: a bare
  // name of a folder that is only there does not find it. Windows refuses the name, as a folder
  // that does not exist (FOS_FILEMUSTEXIST); wine at times gives it back in the folder the
  // picker opened in, the Desktop, the top of the shell's tree.
  const PickerSeen seen = Pick(shown, shown.form.browseFolder, {L"benchkit-sub", true});
  const std::string given = shown.form.folder->Text();
  if (seen.refused || !testing_support::UnderWine()) {
    EXPECT_TRUE(seen.refused);
    EXPECT_EQ(given, "C:\\before");
  } else {
    EXPECT_EQ(given, DesktopText() + "\\benchkit-sub");
  }
  EXPECT_EQ(shown.form.presses, 0) << "Enter reached the window";
}

TEST(Win32Dialogs, DoEventsRunsPendingPaintsAndKeepsAQuitForTheLoopThatWaitsForIt) {
  Shown shown;
  const HWND label = shown.Handle(shown.form.status);
  shell::WindowJobUi ui(shown.form);
  ui.SetCaption("Sample - 3 of 10");
  shown.form.status->SetCaption("Trimming 3 of 10");
  InvalidateRect(shown.Window(), nullptr, TRUE);
  ASSERT_TRUE(GetUpdateRect(label, nullptr, FALSE)) << "the label's new caption was painted at once";
  ui.ProcessPendingEvents();
  EXPECT_FALSE(GetUpdateRect(label, nullptr, FALSE)) << "the label's caption not painted";
  EXPECT_FALSE(GetUpdateRect(shown.Window(), nullptr, FALSE)) << "the window not painted";
  EXPECT_EQ(TextOf(shown.Window()), L"Sample - 3 of 10");
  EXPECT_EQ(TextOf(label), L"Trimming 3 of 10");

  PostQuitMessage(5);
  ui.ProcessPendingEvents();
  ui.ProcessPendingEvents();
  MSG quit{};
  EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit was lost";
  EXPECT_EQ(quit.wParam, 5u);
  EXPECT_TRUE(IsWindow(shown.Window()));
}

// A thread that set up COM its own way (here a multithreaded apartment, which the backend's
// single-threaded one cannot join) keeps it after a backend came and went.
TEST(Win32Dialogs, TheBackendLeavesAThreadsOwnComAsItFoundIt) {
  std::thread([] {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    {
      int argc = 0;
      std::string error;
      const auto backend = shell::LoadWindowBackend(argc, nullptr, "win32_dialogs_tests", &error);
      ASSERT_TRUE(backend) << error;
    }
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE) << "the backend ended the thread's COM";
    CoUninitialize();
    CoUninitialize();
  }).join();
}

}  // namespace
