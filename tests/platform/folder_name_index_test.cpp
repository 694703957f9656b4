// The POSIX host layer's folder name index: names spelt otherwise than on the disk are found
// with one read of their folder however many there are, the layer's own creates, renames and
// deletes keep the index current without a read, and a change anyone else makes is seen at the
// next lookup.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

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

// Another program makes a file in `folder` and puts the folder's modification time back, until the
// folder's change time has moved past the one it had (the system takes it from a clock that may
// tick only every few milliseconds).
void AddKeepingModificationTime(const fs::path& folder, const std::string& name) {
  const auto modified = fs::last_write_time(folder);
  struct stat before {};
  ::stat(folder.c_str(), &before);
  WriteText(folder / name, "");
  for (struct stat now {};;) {
    fs::last_write_time(folder, modified);
    ::stat(folder.c_str(), &now);
    if (now.st_ctim.tv_sec != before.st_ctim.tv_sec || now.st_ctim.tv_nsec != before.st_ctim.tv_nsec) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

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
      // As a copy or archive tool leaves it: only the folder's change time tells.
      {"a new name, the folder's modification time put back", [](const fs::path& f) { AddKeepingModificationTime(f, "Eta.bin"); }, "ETA.BIN",
       "Eta.bin"},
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

// A change the layer makes in a folder that another program changed since it was read leaves the
// index as stale as it was: the other program's names are found at the next lookup, with the
// layer's own.
TEST_F(FolderNameIndex, TheLayersChangeInAFolderAnotherProgramChangedLeavesItToBeReadAgain) {
  ASSERT_EQ(Found("ALPHA.BIN"), "alpha.bin");
  WriteText(folder / "Epsilon.bin", "");  // another program
  platform::BinaryFile("Delta.bin", platform::BinaryFile::Mode::CreateTruncate).Close();
  platform::DeleteFile("gamma.bin");
  EXPECT_EQ(Found("EPSILON.BIN"), "Epsilon.bin");
  EXPECT_EQ(Found("DELTA.BIN"), "Delta.bin");
  EXPECT_EQ(Found("GAMMA.BIN"), "GAMMA.BIN");
  EXPECT_EQ(FolderReads(), 2);
}

// A read of the folder that fails part way answers its own lookup as well as it can, but is never
// kept as the folder's names: the next lookup reads the folder again, whole, and keeps that.
TEST_F(FolderNameIndex, AReadThatFailsPartWayIsNeverKeptAsTheFoldersNames) {
  platform::posix::InjectFailure(Call::ReadFolder, 2, EIO);
  Found("OMEGA.BIN");
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(Found("ALPHA.BIN"), "alpha.bin");
    EXPECT_EQ(Found("beta.bin"), "Beta.BIN");
    EXPECT_EQ(Found("GAMMA.BIN"), "gamma.bin");
  }
  EXPECT_EQ(FolderReads(), 2);
}

// A name the layer deletes or renames away leaves the index with it: where it had a case twin
// after it in name order, the twin is the one found from then on, without a read.
TEST_F(FolderNameIndex, ANameTheLayerDeletesOrRenamesAwayLeavesNoNameBehind) {
  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"deleted", [] { platform::DeleteFile("ALPHA.BIN"); }},
      {"renamed", [] { platform::MoveFile("ALPHA.BIN", "omega.bin"); }},
  };
  for (const auto& c : cases) {
    // Indexed with times in the past, then the twin that comes first in name order made by
    // another program, and seen.
    fs::last_write_time(folder.Path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    Found("OMEGA.BIN");
    WriteText(folder / "ALPHA.BIN", "twin");
    ASSERT_EQ(Found("Alpha.Bin"), "ALPHA.BIN") << c.what;
    const int reads = FolderReads();
    c.change();
    EXPECT_EQ(Found("Alpha.Bin"), "alpha.bin") << c.what;
    EXPECT_EQ(platform::FileLength("Alpha.Bin"), 9) << c.what;  // "alpha.bin", not the twin's "twin"
    EXPECT_EQ(FolderReads(), reads) << c.what;
    fs::remove(folder.Path() / "omega.bin");
  }
}

}  // namespace
