// Names that differ only in letter case, which a Linux folder can hold and a Windows one cannot:
// every source gets its own outputs, and nothing a run reads or wrote earlier is replaced. A
// source whose output would replace one is left out, and never deleted.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "hushcut/track_fixtures.h"
#include "support/adx_fixtures.h"
#include "support/afs_fixtures.h"
#include "support/file_fixtures.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// A stereo stream: two frame pairs and an end frame at a left position.
Bytes Stream(std::uint8_t seed, std::uint32_t rate = 44100) {
  return Join({AdxHeader(2, rate), Frame(seed), Frame(seed + 1), Frame(seed + 2), Frame(seed + 3), EndFrame()});
}

// The SFA form of an ADX-form stream: mark offset 0x011C, 252 zero bytes before the mark.
Bytes ToSfa(const Bytes& adx) {
  Bytes sfa(adx.begin(), adx.begin() + 30);
  sfa[2] = 0x01, sfa[3] = 0x1C;
  sfa.resize(282, 0);
  sfa.insert(sfa.end(), adx.begin() + 30, adx.end());
  return sfa;
}

// The left (0) or right (1) mono stream of Stream(seed).
Bytes Side(std::uint8_t seed, int side) {
  Bytes header = AdxHeader(2, 44100);
  header[7] = 1;
  const auto first = static_cast<std::uint8_t>(seed + side);
  return Join({header, Frame(first), Frame(static_cast<std::uint8_t>(first + 2)), EndFrame()});
}

Bytes Track(std::uint8_t seed) { return hushcut_testing::Wav(2, 44100, hushcut_testing::Sound(400, seed)); }

struct Case {
  const char* tool;
  std::map<std::string, Bytes> before;  // paths inside the test folder
  std::function<ProgramResult(const TempFolder&)> run;
  std::map<std::string, Bytes> after;  // every file afterwards, with its content
};

TEST(CaseTwins, EverySourceGetsItsOwnOutputsAndNothingIsReplaced) {
  const std::string log =
      "A.WAV\r\n0.000s (0 samples) have been removed from the beginning.\r\n0.000s (0 samples) have been removed from the end.\r\n\r\n"
      "a.wav\r\n0.000s (0 samples) have been removed from the beginning.\r\n0.000s (0 samples) have been removed from the end.\r\n\r\n"
      "x.WAV\r\n0.000s (0 samples) have been removed from the beginning.\r\n0.000s (0 samples) have been removed from the end.\r\n\r\n"
      "x.wav\r\nNot trimmed: another track of this run has the output name x.wav.\r\n\r\n";
  const std::vector<Case> cases{
      {"tightpack",
       {{"A.afs", MakeStandardAfs({Pattern(10, 1)})}, {"a.afs", MakeStandardAfs({Pattern(10, 2)})}},
       [](const TempFolder&) { return RunProgram(TIGHTPACK_EXE, {"*.afs"}); },
       {{"A.afs", MakeCompactAfs({Pattern(10, 1)}, 2048)}, {"a.afs", MakeCompactAfs({Pattern(10, 2)}, 2048)}}},
      {"wrapswap",  // v.ADX and v.adx both give v.sfa: the second is left out and kept
       {{"a.adx", Stream(1)}, {"A.ADX", Stream(10)}, {"v.ADX", Stream(20)}, {"v.adx", Stream(30)}},
       [](const TempFolder& folder) {
         return RunProgram(WRAPSWAP_EXE, {"--set", "txtInput=" + folder.Str(), "--set", "chkDelete=1", "--press", "cmdConvert"});
       },
       {{"a.sfa", ToSfa(Stream(1))}, {"A.sfa", ToSfa(Stream(10))}, {"v.sfa", ToSfa(Stream(20))}, {"v.adx", Stream(30)}}},
      {"twincleave",  // a.adx would give al.adx, which is a source of the run: a.adx is left out
       {{"v.adx", Stream(1)}, {"V.ADX", Stream(10)}, {"a.adx", Stream(20)}, {"al.adx", Stream(30)}},
       [](const TempFolder& folder) { return RunProgram(TWINCLEAVE_EXE, {"--set", "txtDir=" + folder.Str(), "--press", "cmdSplit"}); },
       {{"v.adx", Stream(1)},
        {"vl.adx", Side(1, 0)},
        {"vr.adx", Side(1, 1)},
        {"V.ADX", Stream(10)},
        {"Vl.ADX", Side(10, 0)},
        {"Vr.ADX", Side(10, 1)},
        {"a.adx", Stream(20)},
        {"al.adx", Stream(30)},
        {"all.adx", Side(30, 0)},
        {"alr.adx", Side(30, 1)}}},
      {"hushcut",  // x.WAV and x.wav both give x.wav: the second is not trimmed and not deleted
       {{"in/a.wav", Track(1)}, {"in/A.WAV", Track(2)}, {"in/x.WAV", Track(3)}, {"in/x.wav", Track(4)}},
       [](const TempFolder& folder) {
         fs::create_directory(folder.Path() / "out");
         return RunProgram(HUSHCUT_EXE, {"--set", "txtInput=" + (folder / "in"), "--set", "txtOutput=" + (folder / "out"), "--set",
                                         "chkPad=0", "--set", "cmbProcess=None", "--set", "chkDelete=1", "--press", "cmdTrim"});
       },
       {{"in/hushcut.log", BytesOf(log)}, {"in/x.wav", Track(4)}, {"out/a.wav", Track(1)}, {"out/A.wav", Track(2)}, {"out/x.wav", Track(3)}}},
      {"ratesieve",
       {{"a.adx", Stream(1)}, {"A.ADX", Stream(10)}},
       [](const TempFolder& folder) { return RunProgram(RATESIEVE_EXE, {"--set", "txtDir=" + folder.Str(), "--press", "cmdSort"}); },
       {{"44100/a.adx", Stream(1)}, {"44100/A.ADX", Stream(10)}}},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    for (const auto& [path, bytes] : c.before) {
      fs::create_directories((folder.Path() / path).parent_path());
      WriteFile(folder.Path() / path, bytes);
    }
    const ProgramResult run = c.run(folder);
    EXPECT_EQ(run.exitCode, 0) << c.tool << "\n" << run.out << run.err;
    std::map<std::string, Bytes> after;
    for (const auto& path : TreeOf(folder.Path())) {
      if (!path.ends_with("/")) after[path] = ReadFile(folder.Path() / path);
    }
    EXPECT_EQ(after.size(), c.after.size()) << c.tool;
    for (const auto& [path, bytes] : c.after) {
      EXPECT_TRUE(after.contains(path) && after.at(path) == bytes) << c.tool << ": " << path;
    }
    for (const auto& [path, bytes] : after) EXPECT_TRUE(c.after.contains(path)) << c.tool << ": unexpected " << path;
  }
}

}  // namespace
