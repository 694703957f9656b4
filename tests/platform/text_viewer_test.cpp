// The program that shows a text file: the file is named by its absolute path, and on Windows
// the program too (the system's Notepad), so nothing the user's folders hold is run instead.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/paths.h"
#include "platform/text_viewer.h"
#include "platform/unicode.h"
#include "support/file_fixtures.h"
#include "support/host.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

TEST(TextViewer, TheFileIsNamedByItsAbsolutePathAndTheWindowsViewerByItsFullPath) {
  TempFolder folder;
  fs::create_directory(folder.Path() / "logs");
  WriteText(folder / "logs/a.log", "a");
  const std::string full = platform::Utf8OfPath(platform::CurrentFolder() / "logs");
  for (const std::string& given : {std::string("logs"), full}) {
    SCOPED_TRACE(given);
    const platform::ProgramCall call = platform::TextViewerCall(given, "a.log");
    ASSERT_EQ(call.arguments.size(), 1u);
    const fs::path file = platform::PathOfUtf8(call.arguments[0]);
    EXPECT_TRUE(file.is_absolute());
    EXPECT_TRUE(SameEntry(file, folder.Path() / "logs" / "a.log"));
    if (HostIsWindows()) {
      const fs::path program = platform::PathOfUtf8(call.program);
      EXPECT_TRUE(program.is_absolute());
      EXPECT_EQ(platform::Utf8OfPath(program.filename()), "notepad.exe");
      EXPECT_TRUE(fs::is_regular_file(program));
    } else {
      EXPECT_EQ(call.program, "xdg-open");
    }
  }
}

}  // namespace
