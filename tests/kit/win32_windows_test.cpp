// Every window of the kit drawn by the Win32 backend: each control where the table puts it at
// the window's DPI, every caption and list item whole in every state a handler gives the window,
// the icons drawn for that DPI; and each real program carrying its own icon at every size,
// showing its window and ending with exit code 0 when it is closed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/wide_text.h"
#include "support/afs_fixtures.h"
#include "support/file_fixtures.h"
#include "support/temp_folder.h"
#include "support/win32/caption_fit.h"
#include "support/win32/shown_window.h"
#include "support/window_states.h"

namespace {

using testing_support::Win32Shown;

// The DPI this run must see: BENCHKIT_EXPECTED_DPI when given (the run in the 192-DPI prefix).
UINT ExpectedDpi() {
  const char* given = std::getenv("BENCHKIT_EXPECTED_DPI");
  return given ? static_cast<UINT>(std::atoi(given)) : 0;
}

int WidthOf(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return 0;
  BITMAP bitmap{};
  GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return bitmap.bmWidth;
}

template <typename FormType>
void ExpectEveryStatePlacedAndWhole(const testing_support::WindowStates<FormType>& window) {
  SCOPED_TRACE(window.name);
  Win32Shown<FormType> shown(window.name);
  if (const UINT dpi = ExpectedDpi()) {
    EXPECT_EQ(shown.window->Dpi(), dpi);
  }
  for (const auto& control : shown.form.Controls()) {
    RECT at{};
    GetWindowRect(shown.Handle(control.get()), &at);
    MapWindowPoints(nullptr, shown.window->Handle(), reinterpret_cast<POINT*>(&at), 2);
    const RECT expected = shown.window->Scaled(control->Rectangle());
    EXPECT_TRUE(EqualRect(&at, &expected)) << control->Name() << ": (" << at.left << ", " << at.top << ", " << at.right << ", " << at.bottom
                                           << ") against the table's (" << expected.left << ", " << expected.top << ", " << expected.right
                                           << ", " << expected.bottom << ")";
  }
  // The icons drawn at the sizes the system draws at this DPI (at 144: 24 and 48 pixels).
  for (const auto& [kind, metric] : {std::pair{ICON_BIG, SM_CXICON}, std::pair{ICON_SMALL, SM_CXSMICON}}) {
    const auto icon = reinterpret_cast<HICON>(SendMessageW(shown.window->Handle(), WM_GETICON, kind, 0));
    ASSERT_NE(icon, nullptr) << "no icon of kind " << kind;
    EXPECT_EQ(WidthOf(icon), GetSystemMetricsForDpi(metric, shown.window->Dpi())) << "icon of kind " << kind;
  }
  testing_support::ExpectCaptionsFit(*shown.window, shown.form);
  for (const auto& state : window.states) {
    state(shown.form);
    testing_support::ExpectCaptionsFit(*shown.window, shown.form);
  }
}

TEST(Win32Windows, EveryControlAtItsRectangleAndEveryCaptionWhole) {
  testing_support::ForEveryWindow([](const auto& window) { ExpectEveryStatePlacedAndWhole(window); });
}

struct Found {
  DWORD process;
  HWND window = nullptr;
};

HWND WindowOf(DWORD process) {
  Found found{process};
  EnumWindows(
      [](HWND window, LPARAM data) {
        auto& wanted = *reinterpret_cast<Found*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != wanted.process || !IsWindowVisible(window) || GetWindow(window, GW_OWNER)) return TRUE;
        wanted.window = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found.window;
}

// A program started from its command line as Explorer starts it, its window found once it
// shows (within a minute); ended however the test ends.
class StartedProgram {
 public:
  explicit StartedProgram(std::wstring commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    started_ = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_);
    for (int wait = 0; started_ && wait < 600 && !window_; ++wait) {
      window_ = WindowOf(process_.dwProcessId);
      if (!window_) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  ~StartedProgram() {
    if (!started_) return;
    if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 99);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  bool Started() const { return started_; }
  HWND Window() const { return window_; }  // none when none showed
  DWORD Thread() const { return process_.dwThreadId; }

  // Closes the window (a close comes once a job the window runs has ended) and waits for the
  // program's end: its exit code, or none when it did not end within a minute.
  std::optional<DWORD> Close() {
    if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.hProcess, 60000) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 99;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
  }

 private:
  PROCESS_INFORMATION process_{};
  bool started_ = false;
  HWND window_ = nullptr;
};

using Images = std::map<int, std::string>;  // an icon's images by their width

// The images of an icon file (shared/shell/icons/TOOL/TOOL.ico): its directory entries of 16
// bytes (width, height, ..., size, offset) after a header of 6.
Images ImagesOfIconFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto number = [&](std::size_t at, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value |= static_cast<std::uint32_t>(static_cast<unsigned char>(file.at(at + i))) << (8 * i);
    return value;
  };
  Images images;
  for (std::uint32_t i = 0; file.size() >= 6 && i < number(4, 2); ++i) {
    const std::size_t entry = 6 + 16 * i;
    const int width = file.at(entry) ? static_cast<unsigned char>(file.at(entry)) : 256;
    images[width] = file.substr(number(entry + 12, 4), number(entry + 8, 4));
  }
  return images;
}

// The images of a program's icon resource 1: the group's entries (GRPICONDIRENTRY, 14 bytes
// after a header of 6) name the images, RT_ICON resources.
// RT_GROUP_ICON and RT_ICON as the wide calls take them.
const LPCWSTR kGroupIcon = MAKEINTRESOURCEW(14), kIcon = MAKEINTRESOURCEW(3);

Images ImagesOfIconResource(HMODULE program) {
  Images images;
  const HRSRC group = FindResourceW(program, MAKEINTRESOURCEW(1), kGroupIcon);
  if (!group) return images;
  const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(program, group)));
  const int count = bytes[4] | bytes[5] << 8;
  for (int i = 0; i < count; ++i) {
    const unsigned char* entry = bytes + 6 + 14 * i;
    const int width = entry[0] ? entry[0] : 256;
    const HRSRC image = FindResourceW(program, MAKEINTRESOURCEW(entry[12] | entry[13] << 8), kIcon);
    if (!image) continue;
    images[width].assign(static_cast<const char*>(LockResource(LoadResource(program, image))), SizeofResource(program, image));
  }
  return images;
}

// The program carries its tool's icon, every image of it (16 to 256 pixels) as drawn, which its
// window loads at the sizes the DPI asks for. (Asked across processes, WM_GETICON answers 0
// under wine for every program, its own notepad's too: the window's icon is checked in this
// process above.)
void ExpectOwnIconIn(const std::wstring& program, const std::string& tool) {
  const HMODULE image = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(image, nullptr) << GetLastError();
  const Images drawn = ImagesOfIconFile(BENCHKIT_ICONS "/" + tool + "/" + tool + ".ico");
  ASSERT_FALSE(drawn.empty()) << "no " << tool << ".ico";
  const Images carried = ImagesOfIconResource(image);
  for (const int size : {16, 20, 24, 32, 40, 48, 64, 128, 256}) {
    ASSERT_TRUE(drawn.contains(size)) << tool << ".ico has no image of " << size << " pixels";
    EXPECT_TRUE(carried.contains(size) && carried.at(size) == drawn.at(size)) << "not " << tool << "'s icon at " << size << " pixels";
  }
  FreeLibrary(image);
}

TEST(Win32Windows, EachProgramShowsItsWindowWithItsOwnIconAndEndsWhenClosed) {
  const struct {
    const char* exe;
    const wchar_t* caption;
    int width, height;
  } programs[] = {{STACKBIND_EXE, L"Stackbind", 225, 113}, {HUSHCUT_EXE, L"Hushcut", 225, 209},     {DISCGRAFT_EXE, L"Discgraft", 249, 153},
                  {TRACKWELD_EXE, L"Trackweld", 177, 121}, {SEQMEND_EXE, L"Seqmend", 225, 89},      {RATESIEVE_EXE, L"Ratesieve", 225, 89},
                  {WRAPSWAP_EXE, L"Wrapswap", 225, 104},   {TWINCLEAVE_EXE, L"Twincleave", 225, 89}};
  for (const auto& program : programs) {
    SCOPED_TRACE(program.exe);
    const std::wstring path = platform::win32::Wide(program.exe);
    std::string tool = platform::win32::Narrow(program.caption);
    tool[0] = static_cast<char>(tool[0] - 'A' + 'a');
    ExpectOwnIconIn(path, tool);
    StartedProgram started(L"\"" + path + L"\"");
    ASSERT_TRUE(started.Started()) << GetLastError();
    const HWND window = started.Window();
    EXPECT_NE(window, nullptr) << "no window within a minute";
    if (window) {
      wchar_t caption[64] = {};
      GetWindowTextW(window, caption, 64);
      EXPECT_EQ(std::wstring(caption), program.caption);
      const int dpi = static_cast<int>(GetDpiForWindow(window));
      RECT client{};
      GetClientRect(window, &client);
      EXPECT_EQ(client.right, MulDiv(program.width, dpi, 96));
      EXPECT_EQ(client.bottom, MulDiv(program.height, dpi, 96));
    }
    EXPECT_EQ(started.Close(), std::optional<DWORD>(0));
  }
}

// A program a file is dropped on, or that opens one for Explorer, is started with the file's
// path, quoted (here with spaces and letters outside ASCII): its window opens with that path
// in its first box as a drop there would put it (a file's folder in a box for a folder), with
// the focus, and nothing runs until Enter.
TEST(Win32Windows, AProgramStartedWithAPathOpensItsWindowWithThePathInItsFirstBox) {
  namespace fs = std::filesystem;
  testing_support::TempFolder temp;
  const fs::path folder = temp.Path() / fs::path(u8"Mes disques \u00e4 \u30dc\u30a4\u30b9");
  fs::create_directory(folder);
  testing_support::WriteFile(folder / "a.bin", testing_support::Pattern(3000, 1));
  testing_support::WriteText(folder / "liste 1.als", "a.bin\r\n");
  const std::string list = testing_support::Utf8Of(folder / "liste 1.als");
  const struct {
    const char* exe;
    int boxLeft, boxTop;  // the first box's place in the table
    std::string shown;
    bool enterBuilds;
  } programs[] = {{STACKBIND_EXE, 16, 16, list, true}, {HUSHCUT_EXE, 16, 24, testing_support::Utf8Of(folder), false}};
  for (const auto& program : programs) {
    SCOPED_TRACE(program.exe);
    StartedProgram started(L"\"" + platform::win32::Wide(program.exe) + L"\" \"" + platform::win32::Wide(list) + L"\"");
    ASSERT_TRUE(started.Started()) << GetLastError();
    const HWND window = started.Window();
    EXPECT_NE(window, nullptr) << "no window within a minute";
    if (window) {
      // The focused control of the program's thread: an edit box at the first box's place.
      GUITHREADINFO thread{};
      thread.cbSize = sizeof thread;
      ASSERT_TRUE(GetGUIThreadInfo(started.Thread(), &thread));
      const HWND box = thread.hwndFocus;
      ASSERT_NE(box, nullptr);
      wchar_t kind[16] = {};
      GetClassNameW(box, kind, 16);
      EXPECT_EQ(std::wstring(kind), L"Edit");
      RECT at{};
      GetWindowRect(box, &at);
      MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&at), 2);
      const int dpi = static_cast<int>(GetDpiForWindow(window));
      EXPECT_EQ(at.left, MulDiv(program.boxLeft, dpi, 96));
      EXPECT_EQ(at.top, MulDiv(program.boxTop, dpi, 96));
      std::wstring text(1024, L'\0');
      text.resize(static_cast<std::size_t>(SendMessageW(box, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
      EXPECT_EQ(platform::win32::Narrow(text), program.shown);
      if (program.enterBuilds) {
        EXPECT_FALSE(fs::exists(folder / "liste 1.afs"));  // nothing ran
        // Enter, as the keyboard posts it to the focused box.
        PostMessageW(box, WM_KEYDOWN, VK_RETURN, 1);
        PostMessageW(box, WM_KEYUP, VK_RETURN, 0xC0000001);
        for (int wait = 0; wait < 600 && !fs::exists(folder / "liste 1.afs"); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
    EXPECT_EQ(started.Close(), std::optional<DWORD>(0));  // after the job
    if (program.enterBuilds) {
      EXPECT_EQ(testing_support::ReadFile(folder / "liste 1.afs"), testing_support::MakeStandardAfs({testing_support::Pattern(3000, 1)}));
    }
  }
}

}  // namespace
