// The POSIX host layer's folder name index: names spelt otherwise than on the disk are found
// with one read of their folder however many there are, the layer's own creates, renames and
// deletes keep the index current without a read, and a change anyone else makes is seen at the
// next lookup.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/binary_file.h"
#include "platform/file_ops.h"
#include "platform/paths.h"
#include "platform/posix/folder_name_index.h"
#include "platform/posix/system_calls.h"
#include "support/file_fixtures.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::posix::Call;
using namespace testing_support;

struct FolderNameIndex : ::testing::Test {
  FolderNameIndex() {
    platform::posix::ForgetIndexedFolders();
    for (const char* name : {"alpha.bin", "Beta.BIN", "gamma.bin"}) WriteText(folder / name, name);
    // Times well in the past: any later change of the folder, by anyone, moves them.
    fs::last_write_time(folder.Path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    platform::posix::ClearInjectedFailures();
  }
  ~FolderNameIndex() override { platform::posix::ForgetIndexedFolders(); }
  static int FolderReads() { return platform::posix::CallsMade(Call::OpenFolder); }
  // The name a lookup in another letter case finds, as stored on the disk.
  static std::string Found(const std::string& typed) { return platform::FoundName(typed); }

  TempFolder folder;
};

TEST_F(FolderNameIndex, ManyNamesSpeltOtherwiseReadTheirFolderOnce) {
  for (int i = 0; i < 200; ++i) WriteText(folder / ("track" + std::to_string(i) + ".wav"), "x");
  for (int i = 0; i < 200; ++i) {
    const std::string stored = "track" + std::to_string(i) + ".wav";
    EXPECT_EQ(Found("TRACK" + std::to_string(i) + ".WAV"), stored);
    EXPECT_EQ(platform::FileLength("Track" + std::to_string(i) + ".Wav"), 1);
  }
  EXPECT_EQ(FolderReads(), 1);
  // A folder part spelt otherwise is looked up in its own folder, also once.
  fs::create_directory(folder.Path() / "out");
  for (int i = 0; i < 50; ++i) platform::BinaryFile("OUT/new" + std::to_string(i) + ".bin", platform::BinaryFile::Mode::CreateTruncate).Close();
  EXPECT_TRUE(Exists(folder.Path() / "out" / "new49.bin"));
  EXPECT_EQ(FolderReads(), 2);
}

TEST_F(FolderNameIndex, TheLayersOwnChangesKeepItCurrentWithoutARead) {
  ASSERT_EQ(Found("ALPHA.BIN"), "alpha.bin");
  ASSERT_EQ(FolderReads(), 1);
  platform::BinaryFile("Delta.bin", platform::BinaryFile::Mode::CreateTruncate).Close();
  platform::MoveFile("gamma.bin", "Gamma2.bin");
  platform::DeleteFile("Beta.BIN");
  platform::MakeFolder("Sub");
  // A case twin the layer makes, first in name order, is the one found from then on.
  platform::BinaryFile("ALPHA.bin", platform::BinaryFile::Mode::CreateTruncate).Close();
  EXPECT_EQ(Found("DELTA.BIN"), "Delta.bin");
  EXPECT_EQ(Found("GAMMA2.BIN"), "Gamma2.bin");
  EXPECT_EQ(Found("GAMMA.BIN"), "GAMMA.BIN");  // gone: the text as typed
  EXPECT_EQ(Found("beta.bin"), "beta.bin");
  EXPECT_EQ(Found("sub"), "Sub");
  EXPECT_EQ(Found("alpha.BIN"), "ALPHA.bin");
  EXPECT_EQ(FolderReads(), 1);
}

TEST_F(FolderNameIndex, AChangeMadeByAnotherProgramIsSeenAtTheNextLookup) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> change;
    const char* typed;
    const char* found;
  } cases[] = {
      {"a new name", [](const fs::path& f) { WriteText(f / "Epsilon.bin", ""); }, "EPSILON.BIN", "Epsilon.bin"},
      {"a case twin first in name order", [](const fs::path& f) { WriteText(f / "ALPHA.BIN", ""); }, "alpha.BIN", "ALPHA.BIN"},
      {"a name removed", [](const fs::path& f) { fs::remove(f / "gamma.bin"); }, "GAMMA.BIN", "GAMMA.BIN"},
      {"a name renamed", [](const fs::path& f) { fs::rename(f / "Beta.BIN", f / "Zeta.bin"); }, "ZETA.BIN", "Zeta.bin"},
  };
  for (const auto& c : cases) {
    // Times in the past again, and a lookup that indexes the folder as it then stands: the
    // change moves the times whatever the clock's grain.
    fs::last_write_time(folder.Path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    Found("OMEGA.BIN");
    const int reads = FolderReads();
    c.change(folder.Path());
    EXPECT_EQ(Found(c.typed), c.found) << c.what;
    EXPECT_EQ(FolderReads(), reads + 1) << c.what;
  }
}

}  // namespace
