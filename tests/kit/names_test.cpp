// Names outside ASCII, from the command line to the disk and back into what the tools say: each
// tool run headless as a script runs it, in a folder such as C:\Users\Jérôme\disc, on files
// named in Japanese and with accents. On Windows the names cross the system's interface as
// UTF-16 (the wide functions, the wide command line); on Linux they are UTF-8 bytes. Either way
// every file a tool makes is named as it computes from the names it was given, and nothing the
// user named is lost or left under a mangled name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "hushcut/track_fixtures.h"
#include "support/adx_fixtures.h"
#include "support/afs_fixtures.h"
#include "support/file_fixtures.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

struct Case {
  const char* tool;
  std::string exe;
  std::function<void(const fs::path&)> prepare;
  std::function<std::vector<std::string>(const std::string&)> args;  // given the folder as UTF-8
  std::vector<std::string> tree;                                     // the folder afterwards, in any order
};

fs::path Named(const char8_t* utf8) { return fs::path(std::u8string(utf8)); }

// A stereo stream with its end frame: a voice file as the ADX tools meet it.
Bytes StereoStream() { return Join({AdxHeader(2, 22050), Frame(1), Frame(2), Frame(3), Frame(4), EndFrame(), EndFrame()}); }

TEST(NamesOutsideAscii, EveryToolMakesItsFilesUnderTheNamesItWasGiven) {
  const std::vector<Case> cases = {
      {"tightpack", TIGHTPACK_EXE,
       [](const fs::path& folder) { WriteFile(folder / Named(u8"ボイス.afs"), MakeStandardAfs({Pattern(3000, 1), Pattern(10, 2)})); },
       [](const std::string& folder) { return std::vector<std::string>{folder + "/*.afs"}; },
       {"ボイス.afs"}},
      {"stackbind", STACKBIND_EXE,
       [](const fs::path& folder) {
         WriteFile(folder / Named(u8"ボイス01.bin"), Pattern(5000, 3));
         WriteFile(folder / Named(u8"Été.bin"), Pattern(10, 4));
         WriteText(folder / Named(u8"リスト.als"), "ボイス01.bin\r\n\"Été.bin\"\r\n");
       },
       [](const std::string& folder) {
         return std::vector<std::string>{"--set", "txtInput=" + folder + "/リスト.als", "--press", "cmdCreate"};
       },
       {"Été.bin", "ボイス01.bin", "リスト.afs", "リスト.als"}},
      {"hushcut", HUSHCUT_EXE,
       [](const fs::path& folder) {
         fs::create_directories(folder / "in");
         fs::create_directories(folder / Named(u8"出力"));
         using namespace hushcut_testing;
         WriteFile(folder / "in" / Named(u8"Été.wav"), Wav(2, 44100, Join({Silence(8000), Sound(4000), Silence(8000)})));
       },
       [](const std::string& folder) {
         return std::vector<std::string>{"--set", "txtInput=" + folder + "/in", "--set", "txtOutput=" + folder + "/出力", "--press", "cmdTrim"};
       },
       {"in/", "in/Été.wav", "in/hushcut.log", "出力/", "出力/Été.wav"}},
      {"discgraft", DISCGRAFT_EXE,
       [](const fs::path& folder) {
         WriteFile(folder / Named(u8"Été.iso"), Pattern(20 * 2048, 5));
         WriteFile(folder / Named(u8"ディスク.iso"), Pattern(20 * 2048, 6));
       },
       [](const std::string& folder) {
         return std::vector<std::string>{"--set", "optVolume=1", "--set", "txtSource=" + folder + "/Été.iso", "--set",
                                         "txtDest=" + folder + "/ディスク.iso", "--press", "cmdPatch"};
       },
       {"Été.iso", "ディスク.iso"}},
      {"trackweld", TRACKWELD_EXE,
       [](const fs::path& folder) {
         fs::create_directories(folder / Named(u8"トラック"));
         fs::create_directories(folder / "out");
         WriteFile(folder / Named(u8"トラック") / "fixed.iso", Pattern(34816, 7));
         WriteFile(folder / Named(u8"トラック") / "track05.iso", Pattern(4096, 8));
       },
       [](const std::string& folder) {
         return std::vector<std::string>{"--set", "txtInput=" + folder + "/トラック", "--set", "txtOutput=" + folder + "/out/Été_",
                                         "--set", "chkCleanup=0", "--press", "cmdJoin"};
       },
       {"out/", "out/Été_fixed.iso", "トラック/", "トラック/fixed.iso", "トラック/track05.iso"}},
      {"seqmend", SEQMEND_EXE,
       [](const fs::path& folder) { WriteText(folder / Named(u8"Été.txt"), "\\DATA\\ボイス.BIN 900\r\n\\DATA\\É.BIN 17\r\n"); },
       [](const std::string& folder) { return std::vector<std::string>{"--set", "txtOrdlist=" + folder + "/Été.txt", "--press", "cmdIndex"}; },
       {"Été.txt"}},
      {"ratesieve", RATESIEVE_EXE, [](const fs::path& folder) { WriteFile(folder / Named(u8"ボイス01.adx"), StereoStream()); },
       [](const std::string& folder) {
         return std::vector<std::string>{"--set", "txtDir=" + folder, "--set", "chkChannels=1", "--press", "cmdSort"};
       },
       {"22050_2/", "22050_2/ボイス01.adx"}},
      {"wrapswap", WRAPSWAP_EXE, [](const fs::path& folder) { WriteFile(folder / Named(u8"ボイス01.adx"), StereoStream()); },
       [](const std::string& folder) { return std::vector<std::string>{"--set", "txtInput=" + folder, "--set", "chkDelete=1", "--press", "cmdConvert"}; },
       {"ボイス01.sfa"}},
      {"twincleave", TWINCLEAVE_EXE, [](const fs::path& folder) { WriteFile(folder / Named(u8"ボイス01.adx"), StereoStream()); },
       [](const std::string& folder) { return std::vector<std::string>{"--set", "txtDir=" + folder, "--press", "cmdSplit"}; },
       {"ボイス01.adx", "ボイス01l.adx", "ボイス01r.adx"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    TempFolder temp;
    const fs::path folder = temp.Path() / Named(u8"Jérôme") / "disc";
    fs::create_directories(folder);
    c.prepare(folder);
    const auto run = RunProgram(c.exe, c.args(Utf8Of(folder)));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> expected = c.tree;
    std::sort(expected.begin(), expected.end());  // as TreeOf sorts: by bytes
    EXPECT_EQ(TreeOf(folder), expected);
  }
}

// What a tool says and logs names the file as the user named it.
TEST(NamesOutsideAscii, ReportsAndLogsNameTheFilesAsWritten) {
  TempFolder temp;
  const fs::path folder = temp.Path() / Named(u8"Jérôme");
  fs::create_directories(folder / "in");
  using namespace hushcut_testing;
  const Bytes track = Wav(2, 44100, Join({Silence(8000), Sound(4000)}));
  WriteFile(folder / "in" / Named(u8"ボイス.wav"), track);
  const std::string utf8 = Utf8Of(folder);
  const auto trim = RunProgram(
      HUSHCUT_EXE, {"--set", "txtInput=" + utf8 + "/in", "--set", "txtOutput=" + utf8, "--set", "chkPad=0", "--press", "cmdTrim"});
  ASSERT_EQ(trim.exitCode, 0) << trim.err;
  const std::string log = ReadText(folder / "in" / "hushcut.log");
  EXPECT_NE(log.find("ボイス.wav"), std::string::npos) << log;
  EXPECT_LT(ReadFile(folder / Named(u8"ボイス.wav")).size(), track.size());

  WriteText(folder / Named(u8"リスト.als"), "ボイス99.bin\r\n");
  const auto missing = RunProgram(STACKBIND_EXE, {"--set", "txtInput=" + utf8 + "/リスト.als", "--press", "cmdCreate"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("Stackbind: Run-time error '53': File not found"), std::string::npos) << missing.err;
  EXPECT_NE(missing.err.find("ボイス99.bin"), std::string::npos) << missing.err;
  EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"in", "ボイス.wav", "リスト.als"}));
}

}  // namespace
