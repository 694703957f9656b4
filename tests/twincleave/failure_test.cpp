// The splitter under failing file systems, run as a user's script runs it: outputs written
// until the failure stay whole, the ones in progress as far as they got, the sources are never
// touched, and the run ends with the run-time error report and exit code 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/runtime_error.h"
#include "split_streams.h"
#include "support/block_buffers.h"
#include "support/adx_fixtures.h"
#include "support/failing_files.h"
#include "support/recording_job_ui.h"
#include "support/runtime_errors.h"
#include "support/temp_folder.h"

namespace {

using namespace testing_support;

struct Stereo {
  Bytes source, left, right;  // the outputs as the dealing gives them, marked mono
};

Stereo MakeStereo(std::size_t pairs, std::uint8_t seed) {
  Stereo s;
  const Bytes header = AdxHeader(2, 44100);
  Bytes mono = header;
  mono[7] = 1;
  std::vector<Bytes> source{header}, left{mono}, right{mono};
  for (std::size_t i = 0; i < pairs; ++i) {
    const Bytes l = Frame(static_cast<std::uint8_t>(seed + 2 * i)), r = Frame(static_cast<std::uint8_t>(seed + 2 * i + 1));
    source.insert(source.end(), {l, r});
    left.push_back(l);
    right.push_back(r);
  }
  return {Join(source), Join(left), Join(right)};
}

// A cut output matches the whole one as far as it goes; its channel count may still be the
// source's, as it is written last.
bool IsCutFrom(Bytes cut, const Bytes& whole) {
  if (cut.size() > 7) cut[7] = whole[7];
  return cut.size() <= whole.size() && std::equal(cut.begin(), cut.end(), whole.begin());
}

TEST(TwincleaveFailures, ASizeLimitHitOnALaterStreamKeepsTheFinishedOutputsAndEverySource) {
  if (!FileSizeLimits()) GTEST_SKIP() << kNoFileSizeLimits;
  TempFolder folder;
  const Stereo a = MakeStereo(50, 1), b = MakeStereo(10000, 2);  // b's outputs pass the limit
  WriteFile(folder / "a.adx", a.source);
  WriteFile(folder / "b.adx", b.source);
  const auto run = RunWithFileSizeLimit(TWINCLEAVE_EXE, {"--set", "txtDir=" + folder.Str(), "--press", "cmdSplit"}, 100000);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err.rfind("Twincleave: 2\nTwincleave: Run-time error '61': Disk full", 0), 0u) << run.err;
  EXPECT_EQ(ReadFile(folder / "a.adx"), a.source);
  EXPECT_EQ(ReadFile(folder / "b.adx"), b.source);
  EXPECT_EQ(ReadFile(folder / "al.adx"), a.left);
  EXPECT_EQ(ReadFile(folder / "ar.adx"), a.right);
  const Bytes left = ReadFile(folder / "bl.adx"), right = ReadFile(folder / "br.adx");
  EXPECT_LE(left.size(), 100000u);
  EXPECT_TRUE(IsCutFrom(left, b.left));
  EXPECT_TRUE(IsCutFrom(right, b.right));
}

// Removes a file while the job shows its count, between listing the streams and opening them.
class RemovingUi : public RecordingJobUi {
 public:
  explicit RemovingUi(std::filesystem::path doomed) : doomed_(std::move(doomed)) {}
  void ShowMessage(const shared::Message& message) override {
    RecordingJobUi::ShowMessage(message);
    std::filesystem::remove(doomed_);
  }

 private:
  std::filesystem::path doomed_;
};

TEST(TwincleaveFailures, AStreamRemovedBetweenListingAndOpeningKeepsTheEarlierOutputs) {
  TempFolder folder;
  const Stereo a = MakeStereo(5, 1);
  WriteFile(folder / "a.adx", a.source);
  WriteFile(folder / "b.adx", a.source);
  WriteFile(folder / "c.sfa", a.source);
  RemovingUi ui(folder.Path() / "b.adx");
  std::vector<std::uint8_t> block = PoisonedBlock(twincleave::kSplitBlockSize);
  EXPECT_EQ(ThrownErrorNumber([&] { twincleave::SplitFolder(folder.Str(), ui, block); }), platform::ErrorNumber::FileNotFound);
  EXPECT_EQ(ReadFile(folder / "al.adx"), a.left);
  EXPECT_EQ(ReadFile(folder / "ar.adx"), a.right);
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"a.adx", "al.adx", "ar.adx", "c.sfa"}));
}

}  // namespace
