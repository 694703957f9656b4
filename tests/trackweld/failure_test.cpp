// The assembler under failing file systems, run as a user's script runs it. The output image is
// complete before the clean-up starts: a clean-up step that fails leaves a whole image of the
// right length with the steps before it done and the later ones not, and a failure while the
// image is written leaves the input folder as it was. Each failure ends the run with the
// run-time error report and exit code 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "join.h"
#include "support/failing_files.h"
#include "support/file_fixtures.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// Bytes of a file at an offset (the image is too large to read whole).
Bytes ReadAt(const fs::path& path, std::uintmax_t offset, std::size_t count) {
  std::ifstream file(path, std::ios::binary);
  file.seekg(static_cast<std::streamoff>(offset));
  Bytes bytes(count);
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  return bytes;
}

class TrackweldFailures : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(in);
    fs::create_directory(out);
    WriteFile(in / "fixed.iso", fixed);
    WriteFile(in / "track05.iso", track);
    WriteFile(in / "header.iso", Pattern(100, 2));
    WriteFile(in / "bootfile.bin", Pattern(100, 3));
  }
  std::vector<std::string> Join() const {
    return {"--set", "txtInput=" + in.string(), "--set", "txtOutput=" + out.string() + "/", "--set", "chkCleanup=1", "--press", "cmdJoin"};
  }
  void ExpectWholeImage() {
    const fs::path image = out / "fixed.iso";
    ASSERT_EQ(fs::file_size(image), static_cast<std::uintmax_t>(trackweld::kImageSize));
    EXPECT_EQ(ReadAt(image, 0, fixed.size()), fixed);
    EXPECT_EQ(ReadAt(image, fixed.size(), 4096), Bytes(4096, 0));
    EXPECT_EQ(ReadAt(image, trackweld::kImageSize - track.size() - 4096, 4096), Bytes(4096, 0));
    EXPECT_EQ(ReadAt(image, trackweld::kImageSize - track.size(), track.size() + 1), track);
  }

  TempFolder folder;
  fs::path in = folder.Path() / "in", out = folder.Path() / "out";
  Bytes fixed = Pattern(34816, 1), track = Pattern(2048, 5);
};

TEST_F(TrackweldFailures, AMissingBootFileStopsTheCleanupAfterAWholeImage) {
  fs::remove(in / "bootfile.bin");
  const auto run = RunProgram(TRACKWELD_EXE, Join());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Trackweld: Run-time error '53': File not found"), std::string::npos) << run.err;
  ExpectWholeImage();
  EXPECT_EQ(NamesIn(in), (std::vector<std::string>{"fixed.iso", "header.iso", "track05.iso"}));
}

TEST_F(TrackweldFailures, AnUndeletableHeaderStopsTheCleanupAfterTheBootFileMoved) {
  const Immutable locked(in / "header.iso");
  if (!locked.Held()) GTEST_SKIP() << "no immutable files here";
  const auto run = RunProgram(TRACKWELD_EXE, Join());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find(std::string("Trackweld: ") + Immutable::Refusal()), std::string::npos) << run.err;
  ExpectWholeImage();
  EXPECT_EQ(ReadFile(out / "bootfile.bin"), Pattern(100, 3));
  EXPECT_EQ(NamesIn(in), (std::vector<std::string>{"fixed.iso", "header.iso", "track05.iso"}));
  EXPECT_EQ(ReadFile(in / "fixed.iso"), fixed);
}

TEST_F(TrackweldFailures, ASizeLimitHitWhileTheImageIsWrittenLeavesTheInputFolderAsItWas) {
  if (!FileSizeLimits()) GTEST_SKIP() << kNoFileSizeLimits;
  const auto run = RunWithFileSizeLimit(TRACKWELD_EXE, Join(), 1 << 20);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Trackweld: Run-time error '61': Disk full"), std::string::npos) << run.err;
  EXPECT_EQ(NamesIn(in), (std::vector<std::string>{"bootfile.bin", "fixed.iso", "header.iso", "track05.iso"}));
  EXPECT_EQ(ReadFile(in / "fixed.iso"), fixed);
  EXPECT_EQ(NamesIn(out), std::vector<std::string>{"fixed.iso"});
  EXPECT_LT(fs::file_size(out / "fixed.iso"), static_cast<std::uintmax_t>(trackweld::kImageSize));
}

}  // namespace
