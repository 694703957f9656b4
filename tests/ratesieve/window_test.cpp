#include <gtest/gtest.h>

#include <filesystem>

#include "frmMain.h"
#include "support/adx_fixtures.h"
#include "support/host.h"
#include "support/loaded_window.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

struct RatesieveWindow : LoadedWindow<ratesieve::frmMain> {
  RatesieveWindow() : LoadedWindow("Ratesieve") {}
};

// The window's table is checked in tests/kit/window_tables_test.cpp; what it does as the other
// folder windows do (its box, "...", Enter on "...", a missing folder) in
// tests/kit/folder_windows_test.cpp.

TEST_F(RatesieveWindow, EnterSortsByRateAndChannelsWithoutAMessage) {
  TempFolder folder;
  WriteFile(folder / "a.adx", AdxHeader(2, 44100));
  WriteFile(folder / "b.adx", AdxHeader(1, 44100));
  form.txtDir->SetText(folder.Str());
  user.Click(form.chkChannels);
  user.PressIn(form.txtDir, shell::Key::Enter);
  EXPECT_TRUE(Exists(folder.Path() / "44100_2" / "a.adx"));
  EXPECT_TRUE(Exists(folder.Path() / "44100_1" / "b.adx"));
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(form.cmdSort->Enabled());
}

// The default folder text through the drive table, headless, twice.
TEST(RatesieveProgram, HeadlessSortOfTheWorkFolder) {
  if (HostIsWindows()) GTEST_SKIP() << "the default folder is on drive C, the system's own, which a test leaves alone";
  TempFolder drives;
  const fs::path work = drives.Path() / "c" / "Program Files" / "benchkit" / "work";
  fs::create_directories(work);
  WriteFile(work / "bgm.adx", AdxHeader(2, 48000));
  WriteFile(work / "VOICE.ADX", AdxHeader(1, 22050));
  const std::vector<std::string> env{"BENCHKIT_DRIVES=" + drives.Str()};
  for (int press = 0; press < 2; ++press) {
    const auto run = RunProgram(RATESIEVE_EXE, {"--press", "cmdSort"}, env);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
  }
  EXPECT_EQ(NamesIn(work), (std::vector<std::string>{"22050", "48000"}));
  EXPECT_TRUE(Exists(work / "22050" / "VOICE.ADX"));
  EXPECT_TRUE(Exists(work / "48000" / "bgm.adx"));

  WriteFile(work / "again.adx", AdxHeader(2, 48000));
  WriteFile(work / "48000" / "again.adx", {});
  const auto taken = RunProgram(RATESIEVE_EXE, {"--set", "chkChannels=0", "--press", "cmdSort"}, env);
  EXPECT_EQ(taken.exitCode, 1);
  EXPECT_NE(taken.err.find("Ratesieve: Run-time error '58': File already exists"), std::string::npos) << taken.err;
  EXPECT_TRUE(Exists(work / "again.adx"));
}

}  // namespace
