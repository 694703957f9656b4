// The silence remover under failing file systems, run as a user's script runs it. When a later
// track fails, the finished tracks and their log lines stay, the failing track stays as far as
// it got, no input is deleted (the delete box is set), and the run ends with the run-time
// error report and exit code 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/failing_files.h"
#include "support/temp_folder.h"
#include "track_fixtures.h"

namespace {

namespace fs = std::filesystem;
using namespace hushcut_testing;
using namespace testing_support;

class HushcutFailures : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(in);
    fs::create_directory(out);
    WriteFile(in / "a.wav", a);
    WriteFile(in / "b.wav", b);
    WriteFile(in / "c.wav", c);
  }
  std::vector<std::string> Trim() const {
    return {"--set", "txtInput=" + in.string(), "--set", "txtOutput=" + out.string(), "--set", "chkPad=0", "--set", "chkDelete=1",
            "--press", "cmdTrim"};
  }
  // What stays whatever fails at b.wav: a.wav trimmed and logged, every input in place, no c.wav.
  void ExpectTheFirstTrackKept() {
    EXPECT_EQ(ReadFile(out / "a.wav"), Wav(2, 44100, Sound(4000)));
    EXPECT_EQ(ReadText(in / "hushcut.log"),
              "a.wav\r\n0.002s (100 samples) have been removed from the beginning.\r\n"
              "0.000s (0 samples) have been removed from the end.\r\n\r\n");
    EXPECT_EQ(ReadFile(in / "a.wav"), a);
    EXPECT_EQ(ReadFile(in / "b.wav"), b);
    EXPECT_EQ(ReadFile(in / "c.wav"), c);
    EXPECT_FALSE(Exists(out / "c.wav"));
  }

  TempFolder folder;
  fs::path in = folder.Path() / "in", out = folder.Path() / "out";
  Bytes a = Wav(2, 44100, Join({Silence(400), Sound(4000)}));
  Bytes b = Wav(2, 44100, Sound(300000, 2));
  Bytes c = Wav(2, 44100, Sound(10, 3));
};

TEST_F(HushcutFailures, ASizeLimitHitOnALaterTrackKeepsTheFinishedOnesAndTheLog) {
  if (!FileSizeLimits()) GTEST_SKIP() << kNoFileSizeLimits;
  const auto run = RunWithFileSizeLimit(HUSHCUT_EXE, Trim(), 200000);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Hushcut: Run-time error '61': Disk full"), std::string::npos) << run.err;
  ExpectTheFirstTrackKept();
  // b.wav as far as it got: its sound up to the limit, and no header that would pass it off
  // as a whole track (the header is written last).
  const Bytes partial = ReadFile(out / "b.wav");
  ASSERT_GT(partial.size(), 44u);
  EXPECT_LE(partial.size(), 200000u);
  EXPECT_TRUE(std::equal(partial.begin() + 44, partial.end(), b.begin() + 44));
  EXPECT_NE(Bytes(partial.begin(), partial.begin() + 44), Bytes(b.begin(), b.begin() + 44));
}

TEST_F(HushcutFailures, AnOutputNameBlockedByAFolderKeepsTheFinishedTracksAndTheLog) {
  fs::create_directory(out / "b.wav");
  const auto run = RunProgram(HUSHCUT_EXE, Trim());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Hushcut: Run-time error '75': Path/File access error"), std::string::npos) << run.err;
  ExpectTheFirstTrackKept();
  EXPECT_TRUE(fs::is_directory(out / "b.wav"));
}

TEST(HushcutReports, ARunTimeErrorFromATrackNamesIt) {
  // A header with a sample rate of 0: the track is written, its log line divides by zero.
  TempFolder folder;
  const fs::path in = folder.Path() / "in", out = folder.Path() / "out";
  fs::create_directory(in);
  fs::create_directory(out);
  WriteFile(in / "zero.wav", Wav(2, 0, Join({Silence(4), Sound(4)})));
  const auto run = RunProgram(HUSHCUT_EXE, {"--set", "txtInput=" + in.string(), "--set", "txtOutput=" + out.string(), "--press", "cmdTrim"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Hushcut: Run-time error '11': Division by zero\nzero.wav\n"), std::string::npos) << run.err;
}

}  // namespace
