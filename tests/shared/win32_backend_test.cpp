// The Win32 backend with real input: keys through SendInput and the dialog manager, clicks as
// the mouse gives them. The dialog manager's keys agree with the form layer's rules; each
// control is where the table puts it; the focus, the selection and the tooltips behave as the
// form layer says.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shared/shell/form.h"
#include "shared/shell/modGlobal.h"
#include "platform/win32/wide_text.h"
#include "support/drop_items.h"
#include "support/loaded_window.h"
#include "support/option_groups_form.h"
#include "support/sample_form.h"
#include "support/win32/file_drag.h"
#include "support/win32/shown_window.h"

namespace {

using testing_support::TextOf;
using testing_support::Win32Shown;

// The sample with its first option chosen at load.
class SampleForm : public testing_support::SampleForm {
 public:
  void Load() override { first->Choose(); }
};

using Shown = Win32Shown<SampleForm>;

std::pair<DWORD, DWORD> SelectionOf(HWND box) {
  DWORD start = 0, end = 0;
  SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end};
}

TEST(Win32Backend, TheWindowIsFixedWithEveryControlAtItsRectangle) {
  Shown shown;
  const HWND window = shown.window->Handle();
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_EQ(TextOf(window), L"Sample");
  const int dpi = static_cast<int>(shown.window->Dpi());
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, MulDiv(225, dpi, 96));
  EXPECT_EQ(client.bottom, MulDiv(89, dpi, 96));
  for (const auto& control : shown.form.Controls()) {
    RECT at{};
    GetWindowRect(shown.Handle(control.get()), &at);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&at), 2);
    const RECT expected = shown.window->Scaled(control->Rectangle());
    EXPECT_EQ(at.left, expected.left) << control->Name();
    EXPECT_EQ(at.top, expected.top) << control->Name();
    EXPECT_EQ(at.right, expected.right) << control->Name();
    EXPECT_EQ(at.bottom, expected.bottom) << control->Name();
  }
  shown.form.SetCaption("Other");
  EXPECT_EQ(TextOf(window), L"Other");
}

// The same keys from the same control, once on the form layer (a recording backend) and once
// through the dialog manager: the same control has the focus afterwards and the same handlers
// ran.
TEST(Win32Backend, TheDialogManagersKeysAgreeWithTheFormLayersRules) {
  struct Press {
    WORD key;
    bool shift;
  };
  struct Case {
    const char* start;
    std::vector<Press> keys;
  };
  const Press tab{VK_TAB, false}, backTab{VK_TAB, true}, enter{VK_RETURN, false}, space{VK_SPACE, false};
  const Press down{VK_DOWN, false}, up{VK_UP, false}, right{VK_RIGHT, false}, escape{VK_ESCAPE, false};
  const Case cases[] = {
      {"txtPath", {tab}},         {"txtPath", {tab, tab, tab, tab, tab, tab, tab, tab}}, {"txtPath", {backTab, backTab}},
      {"cmdBrowse", {enter}},     {"cmdBrowse", {space}}, {"txtPath", {enter}},            {"txtOther", {enter}},
      {"chkFlag", {enter}},       {"chkFlag", {space}},   {"cmdGo", {space}},              {"cmdGo", {enter}},
      {"optFirst", {down}},       {"optFirst", {up, up}}, {"optFirst", {down, tab}},       {"cmdGo", {right}},
      {"chkFlag", {right}},       {"txtPath", {escape}},  {"optFirst", {enter}},           {"txtOther", {space}},
  };
  const auto keyOf = [](const Press& press) {
    switch (press.key) {
      case VK_TAB: return press.shift ? shell::Key::BackTab : shell::Key::Tab;
      case VK_RETURN: return shell::Key::Enter;
      case VK_SPACE: return shell::Key::Space;
      case VK_DOWN: return shell::Key::Down;
      case VK_UP: return shell::Key::Up;
      case VK_RIGHT: return shell::Key::Right;
      default: return shell::Key::Escape;
    }
  };
  const auto state = [](const SampleForm& form, const shell::Control* focused) {
    return std::string(focused ? focused->Name() : "(none)") + " presses " + std::to_string(form.presses) + " first " +
           std::to_string(form.firstClicks) + " second " + std::to_string(form.secondClicks) + " check " + std::to_string(form.checkClicks) +
           (form.check->Checked() ? " checked" : "") + (form.second->Checked() ? " optSecond" : " optFirst");
  };
  for (const Case& c : cases) {
    std::string keys;
    for (const Press& press : c.keys) keys += std::to_string(press.key) + (press.shift ? "+shift " : " ");
    SCOPED_TRACE(std::string(c.start) + ": " + keys);
    std::string expected, pickers;
    {
      auto& dialogs = testing_support::RecordingDialogs::Install();
      SampleForm form;
      form.Load();
      form.Attach(std::make_unique<testing_support::RecordingWindow>());
      testing_support::User user(form);
      user.Click(form.ControlNamed(c.start));
      for (const Press& press : c.keys) user.Press(keyOf(press));
      expected = state(form, form.Focused());
      pickers = std::to_string(dialogs.pickerCalls.size());
    }
    Shown shown;
    shown.Click(shown.form.ControlNamed(c.start));
    for (const Press& press : c.keys) shown.Press(press.key, press.shift);
    EXPECT_EQ(state(shown.form, shown.Focused()), expected);
    EXPECT_EQ(shown.Focused(), shown.form.Focused());  // the form layer knows where the focus is
    EXPECT_EQ(std::to_string(shown.dialogs->pickerCalls.size()), pickers);
    EXPECT_TRUE(IsWindow(shown.window->Handle()));  // Escape closes nothing
  }
}

// The groups window's scripts with real input through the dialog manager: its Tab stops at the
// form layer's stop of each group (also where the chosen option is disabled), its arrows pass
// over a disabled option, and the system's radio buttons show the form layer's marks, two
// groups apart.
TEST(Win32Backend, OptionGroupsTabStopsArrowsAndMarksAreTheFormLayers) {
  using testing_support::OptionGroupsForm;
  for (const testing_support::GroupsScript& script : testing_support::GroupsScripts()) {
    SCOPED_TRACE(testing_support::KeysOf(script));
    const std::vector<std::string> expected = testing_support::FormLayerStates(script);
    Win32Shown<OptionGroupsForm> shown;
    const auto shownMarks = [&] {
      std::string chosen;
      for (shell::OptionButton* option : shown.form.options) {
        if (SendMessageW(shown.Handle(option), BM_GETCHECK, 0, 0) == BST_CHECKED) chosen += (chosen.empty() ? "" : " ") + option->Name();
      }
      return chosen;
    };
    script.setUp(shown.form);
    if (script.start) shown.Click(shown.form.ControlNamed(script.start));
    std::vector<std::string> states;
    for (const shell::Key key : script.keys) {
      switch (key) {
        case shell::Key::Tab: shown.Press(VK_TAB); break;
        case shell::Key::BackTab: shown.Press(VK_TAB, true); break;
        case shell::Key::Up: shown.Press(VK_UP); break;
        case shell::Key::Down: shown.Press(VK_DOWN); break;
        case shell::Key::Left: shown.Press(VK_LEFT); break;
        case shell::Key::Right: shown.Press(VK_RIGHT); break;
        default: FAIL() << "a key the scripts do not use";
      }
      states.push_back(testing_support::StateOf(shown.form, shown.Focused()));
      EXPECT_EQ(shown.Focused(), shown.form.Focused());  // the form layer knows where the focus is
      EXPECT_EQ(shownMarks(), shown.form.Chosen()) << states.back();
    }
    EXPECT_EQ(states, expected);
  }
}

TEST(Win32Backend, ClicksAreReportedAndTheControlsShowTheFormLayersState) {
  Shown shown;
  auto& form = shown.form;
  shown.Click(form.check);
  EXPECT_TRUE(form.check->Checked());
  EXPECT_EQ(SendMessageW(shown.Handle(form.check), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(shown.Focused(), form.check);
  shown.Click(form.check);
  EXPECT_FALSE(form.check->Checked());
  EXPECT_EQ(SendMessageW(shown.Handle(form.check), BM_GETCHECK, 0, 0), BST_UNCHECKED);

  shown.Click(form.second);
  EXPECT_TRUE(form.second->Checked());
  EXPECT_EQ(SendMessageW(shown.Handle(form.first), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageW(shown.Handle(form.second), BM_GETCHECK, 0, 0), BST_CHECKED);
  form.first->Choose();  // from code, as a handler does
  EXPECT_EQ(SendMessageW(shown.Handle(form.first), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(shown.Handle(form.second), BM_GETCHECK, 0, 0), BST_UNCHECKED);

  shown.Click(form.go);
  EXPECT_EQ(form.presses, 1);
  EXPECT_EQ(shown.Focused(), form.go);

  form.list->SetListIndex(1);
  EXPECT_EQ(SendMessageW(shown.Handle(form.list), CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(form.listClicks, 0);
  form.other->SetText("typed");
  EXPECT_EQ(TextOf(shown.Handle(form.other)), L"typed");
}

TEST(Win32Backend, TypingAndSelectOnFocusReachTheFormLayer) {
  Shown shown;
  auto& form = shown.form;
  // The window opens on its first control, the whole text selected.
  EXPECT_EQ(shown.Focused(), form.path);
  EXPECT_EQ(SelectionOf(shown.Handle(form.path)), std::make_pair(DWORD{0}, DWORD{16}));
  testing_support::TypeText(*shown.window, L"D:\\x");
  EXPECT_EQ(form.path->Text(), "D:\\x");
  // Tab reaches a box that does not select on focus: its caret stays where it was.
  SendMessageW(shown.Handle(form.other), EM_SETSEL, 2, 2);
  form.Input().Selected(*form.other, {2, 2});
  shown.Press(VK_TAB);
  shown.Press(VK_TAB);
  shown.Press(VK_TAB);
  ASSERT_EQ(shown.Focused(), form.other);
  EXPECT_EQ(SelectionOf(shown.Handle(form.other)), std::make_pair(DWORD{2}, DWORD{2}));
  // Back to the box that does: its whole text.
  shown.Press(VK_TAB, true);
  shown.Press(VK_TAB, true);
  shown.Press(VK_TAB, true);
  ASSERT_EQ(shown.Focused(), form.path);
  EXPECT_EQ(SelectionOf(shown.Handle(form.path)), std::make_pair(DWORD{0}, DWORD{4}));
}

// A handler that disables the focused control leaves the window without focus while it runs;
// afterwards the control has it back, a text box with its selection as it was.
TEST(Win32Backend, TheFocusComesBackAfterAHandlerThatDisabledIt) {
  Shown shown;
  auto& form = shown.form;
  HWND focusDuringJob = shown.Handle(form.go);
  form.job = [&] {
    form.go->SetEnabled(false);
    form.SetEnabled(false);
    focusDuringJob = GetFocus();
    form.go->SetEnabled(true);
    form.SetEnabled(true);
  };
  ASSERT_EQ(shown.Focused(), form.path);
  SendMessageW(shown.Handle(form.path), EM_SETSEL, 3, 7);
  shown.Press(VK_RETURN);
  EXPECT_EQ(form.presses, 1);
  EXPECT_EQ(focusDuringJob, nullptr);
  EXPECT_EQ(shown.Focused(), form.path);
  EXPECT_EQ(SelectionOf(shown.Handle(form.path)), std::make_pair(DWORD{3}, DWORD{7}));

  form.job = [&] {
    form.go->SetEnabled(false);
    focusDuringJob = GetFocus();
    form.go->SetEnabled(true);
  };
  shown.Press(VK_TAB);
  shown.Press(VK_TAB);
  ASSERT_EQ(shown.Focused(), form.go);
  shown.Press(VK_SPACE);
  EXPECT_EQ(form.presses, 2);
  EXPECT_EQ(focusDuringJob, nullptr);
  EXPECT_EQ(shown.Focused(), form.go);
}

TEST(Win32Backend, TooltipsShowAlsoOverADisabledControl) {
  Shown shown;
  shown.form.path->SetEnabled(false);
  HWND tips = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM found) {
        wchar_t kind[64] = {};
        GetClassNameW(window, kind, 64);
        if (std::wstring(kind) == TOOLTIPS_CLASSW) *reinterpret_cast<HWND*>(found) = window;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&tips));
  ASSERT_NE(tips, nullptr);
  const RECT box = shown.window->Scaled(shown.form.path->Rectangle());
  TTHITTESTINFOW hit{};
  hit.hwnd = shown.window->Handle();  // a disabled control's mouse moves go to its window
  hit.pt = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  wchar_t text[80] = {};
  hit.ti.cbSize = sizeof hit.ti;
  hit.ti.lpszText = text;
  ASSERT_TRUE(SendMessageW(tips, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit)));
  EXPECT_EQ(std::wstring(text), L"The list");
}

// Files dragged from the shell: the window's drop target answers at every point with the form
// layer's answer (DROPEFFECT_NONE: the no-drop cursor) and hands it a drop with the control
// under the point; the box shows the path, with the focus.
TEST(Win32Backend, FilesDraggedOverTheWindowGoWhereTheFormLayerSays) {
  using testing_support::DragFiles;
  using testing_support::MiddleOf;
  const testing_support::DropItems items;
  const std::string &list = items.list, &disc = items.disc;
  Shown shown;
  const HWND path = shown.Handle(shown.form.path), other = shown.Handle(shown.form.other);
  shown.Click(shown.form.go);
  const int presses = shown.form.presses;
  // A folder: the list box refuses it, and no other box takes it.
  for (const POINT at : {MiddleOf(path), MiddleOf(other), MiddleOf(shown.Handle(shown.form.go))}) {
    const auto refused = DragFiles({disc}, at);
    EXPECT_EQ(refused.effectShown, static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_FALSE(refused.dropped);
  }
  EXPECT_EQ(TextOf(path), L"C:\\disc\\list.als");
  // A file: taken on its box, and anywhere else, where it goes to the box; given up, it is not.
  EXPECT_EQ(DragFiles({list}, MiddleOf(path), false).effectShown, static_cast<DWORD>(DROPEFFECT_COPY));
  EXPECT_EQ(TextOf(path), L"C:\\disc\\list.als");
  POINT between{2, 2};
  ClientToScreen(shown.window->Handle(), &between);
  EXPECT_EQ(DragFiles({list}, between, false).effectShown, static_cast<DWORD>(DROPEFFECT_COPY));
  const auto taken = DragFiles({list, disc}, MiddleOf(other));
  EXPECT_EQ(taken.effectShown, static_cast<DWORD>(DROPEFFECT_COPY));
  EXPECT_TRUE(taken.dropped);
  testing_support::PumpMessages(*shown.window);
  EXPECT_EQ(TextOf(path), platform::win32::Wide(list));
  EXPECT_EQ(TextOf(other), L"other");
  EXPECT_EQ(shown.Focused(), shown.form.path);
  const auto [start, end] = SelectionOf(path);
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, static_cast<DWORD>(TextOf(path).size()));
  EXPECT_EQ(shown.form.presses, presses);
  shown.Press(VK_RETURN);
  EXPECT_EQ(shown.form.presses, presses + 1);

  // During a handler no drop is taken.
  testing_support::DragOutcome duringJob{DROPEFFECT_COPY, true};
  shown.form.job = [&] { duringJob = DragFiles({list}, MiddleOf(path)); };
  shown.Press(VK_RETURN);
  EXPECT_EQ(shown.form.presses, presses + 2);
  EXPECT_EQ(duringJob.effectShown, static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_FALSE(duringJob.dropped);
}

TEST(Win32Backend, ADisabledWindowTakesNoCloseAndAnEnabledOneUnloads) {
  Shown shown;
  shown.form.SetEnabled(false);
  EXPECT_FALSE(IsWindowEnabled(shown.window->Handle()));
  SendMessageW(shown.window->Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(shown.form.unloads, 0);
  EXPECT_TRUE(IsWindow(shown.window->Handle()));
  shown.form.SetEnabled(true);
  SendMessageW(shown.window->Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(shown.form.unloads, 1);
  EXPECT_FALSE(IsWindow(shown.window->Handle()));
  MSG quit;
  EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));  // the tool's loop ends
}

}  // namespace
