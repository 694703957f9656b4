// The switcher under failing file systems, run as a user's script runs it. A failure before the
// delete step deletes no source; outputs written until then stay, the one in progress as far
// as it got; a failure in the delete step leaves every output whole and every source either
// deleted or in place. Each failure ends the run with the run-time error report and exit code 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/adx_fixtures.h"
#include "support/failing_files.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

Bytes Stream(std::size_t frames, std::uint8_t seed) {
  std::vector<Bytes> parts{AdxHeader(2, 44100)};
  for (std::size_t i = 0; i < frames; ++i) parts.push_back(Frame(static_cast<std::uint8_t>(seed + i)));
  return Join(parts);
}

// The SFA form, built independently of the tool.
Bytes SfaOf(const Bytes& adx) {
  Bytes sfa(adx.begin(), adx.begin() + 30);
  sfa[2] = 0x01;
  sfa[3] = 0x1C;
  sfa.resize(282, 0);
  sfa.insert(sfa.end(), adx.begin() + 30, adx.end());
  return sfa;
}

bool StartsWith(const Bytes& whole, const Bytes& part) {
  return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

std::vector<std::string> ConvertToSfa(const TempFolder& folder) {
  return {"--set", "txtInput=" + folder.Str(), "--set", "optToSfa=1", "--set", "chkDelete=1", "--press", "cmdConvert"};
}

TEST(WrapswapFailures, ASizeLimitHitOnTheSecondOutputDeletesNoSource) {
  if (!FileSizeLimits()) GTEST_SKIP() << kNoFileSizeLimits;
  TempFolder folder;
  const Bytes a = Stream(100, 1), b = Stream(20000, 2);  // b's output passes the limit
  WriteFile(folder / "a.adx", a);
  WriteFile(folder / "b.adx", b);
  const auto run = RunWithFileSizeLimit(WRAPSWAP_EXE, ConvertToSfa(folder), 200000);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Wrapswap: Run-time error '61': Disk full"), std::string::npos) << run.err;
  EXPECT_EQ(ReadFile(folder / "a.adx"), a);
  EXPECT_EQ(ReadFile(folder / "b.adx"), b);
  EXPECT_EQ(ReadFile(folder / "a.sfa"), SfaOf(a));
  const Bytes partial = ReadFile(folder / "b.sfa");
  EXPECT_LE(partial.size(), 200000u);
  EXPECT_TRUE(StartsWith(SfaOf(b), partial));
}

TEST(WrapswapFailures, ASourceThatCannotBeDeletedStopsTheDeleteStepWithEveryOutputWhole) {
  TempFolder folder;
  for (const char* name : {"a.adx", "b.adx", "c.adx"}) WriteFile(folder / name, Stream(10, static_cast<std::uint8_t>(name[0])));
  const Immutable locked(folder.Path() / "b.adx");
  if (!locked.Held()) GTEST_SKIP() << "no immutable files here";
  const auto run = RunProgram(WRAPSWAP_EXE, ConvertToSfa(folder));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find(std::string("Wrapswap: ") + Immutable::Refusal()), std::string::npos) << run.err;
  for (const char* name : {"a", "b", "c"}) {
    EXPECT_EQ(ReadFile(folder / (std::string(name) + ".sfa")), SfaOf(Stream(10, static_cast<std::uint8_t>(name[0])))) << name;
  }
  // Deleted in listing order up to the one that could not be: the rest stay.
  EXPECT_FALSE(Exists(folder / "a.adx"));
  EXPECT_TRUE(Exists(folder / "b.adx"));
  EXPECT_TRUE(Exists(folder / "c.adx"));
}

TEST(WrapswapFailures, AReadOnlySourceIsNotDeletedAndStopsTheDeleteStep) {
  TempFolder folder;
  for (const char* name : {"a.adx", "b.adx", "c.adx"}) WriteFile(folder / name, Stream(10, static_cast<std::uint8_t>(name[0])));
  fs::permissions(folder.Path() / "b.adx", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const auto run = RunProgram(WRAPSWAP_EXE, ConvertToSfa(folder));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Wrapswap: Run-time error '75': Path/File access error"), std::string::npos) << run.err;
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"a.sfa", "b.adx", "b.sfa", "c.adx", "c.sfa"}));
  EXPECT_EQ(ReadFile(folder / "b.adx"), Stream(10, 'b'));
}

}  // namespace
