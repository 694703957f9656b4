#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/case_fold.h"
#include "platform/file_ops.h"
#include "platform/paths.h"
#include "platform/runtime_error.h"
#include "support/file_fixtures.h"
#include "support/host.h"
#include "support/runtime_errors.h"
#include "support/same_entry.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Reaches;
using testing_support::SetEnvironment;
using testing_support::TempFolder;
using testing_support::ThrownErrorNumber;

// The drive table of the POSIX host: drives C and D in a temporary tree.
class DriveTable : public ::testing::Test {
 protected:
  void SetUp() override {
    if (testing_support::HostIsWindows()) GTEST_SKIP() << "Windows has drives of its own: no table maps its letters";
    fs::create_directories(folder.Path() / "c");
    fs::create_directories(folder.Path() / "d");
    SetEnvironment("BENCHKIT_DRIVES", folder.Str());
    SetEnvironment("BENCHKIT_DRIVE_E", std::nullopt);
  }
  void TearDown() override {
    SetEnvironment("BENCHKIT_DRIVES", std::nullopt);
    SetEnvironment("BENCHKIT_DRIVE_E", std::nullopt);
  }
  TempFolder folder;
};

TEST_F(DriveTable, DriveRootsComeFromTheEnvironment) {
  EXPECT_EQ(platform::DriveRoot('C'), folder.Path() / "c");
  EXPECT_EQ(platform::DriveRoot('d'), folder.Path() / "d");
  SetEnvironment("BENCHKIT_DRIVE_E", "/media/cdrom");
  EXPECT_EQ(platform::DriveRoot('E'), fs::path("/media/cdrom"));
  SetEnvironment("BENCHKIT_DRIVES", std::nullopt);
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  SetEnvironment("HOME", "/home/someone");
  EXPECT_EQ(platform::DriveRoot('C'), fs::path("/home/someone/benchkit/c"));
  SetEnvironment("HOME", home);
}

// Two drives on folders of a temporary tree, on every host: P, the drive of the installed kit,
// and Q, the drive of the data (drive table entries here, drives of the system on Windows).
class TwoDrives : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(P() / "Program Files" / "benchkit" / "work");
    fs::create_directories(Q() / "data");
    driveP = std::make_unique<testing_support::MappedDrive>('P', P());
    driveQ = std::make_unique<testing_support::MappedDrive>('Q', Q());
  }
  fs::path P() const { return folder.Path() / "p"; }
  fs::path Q() const { return folder.Path() / "q"; }
  TempFolder folder;
  std::unique_ptr<testing_support::MappedDrive> driveP, driveQ;
};

TEST_F(TwoDrives, ResolvesWindowsAndHostPaths) {
  testing_support::WriteFile(Q() / "data" / "Track01.WAV", {});
  struct Case {
    std::string text;
    fs::path expected;
  } cases[] = {
      {"P:\\Program Files\\benchkit\\work", P() / "Program Files/benchkit/work"},
      {"p:/Program Files/benchkit/work/", P() / "Program Files/benchkit/work/"},
      {"Q:\\data\\..\\..\\..\\data\\x.iso", Q() / "data/x.iso"},  // ".." stops at the drive's root
      {"Q:\\DATA\\x.iso", Q() / "data/x.iso"},                    // letter case of an existing folder
      {"Q:\\data\\track01.wav", Q() / "data/Track01.WAV"},        // ... and of an existing file
      {"Q:\\DATA\\TRACK01.wav", Q() / "data/Track01.WAV"},
      {"Q:\\data\\New.bin", Q() / "data/New.bin"},                // a new name stays as written
      {folder.Str() + "/q\\data/x.iso", Q() / "data/x.iso"},      // a host path, either separator
  };
  for (const auto& c : cases) EXPECT_TRUE(Reaches(platform::Resolve(c.text), c.expected)) << c.text;
}

TEST_F(TwoDrives, CurrentDriveAndFolderPerDrive) {
  platform::MakeDriveCurrent("Q:\\data");
  platform::MakeFolderCurrent("Q:\\data");
  EXPECT_TRUE(Reaches(platform::CurrentFolder(), Q() / "data"));
  EXPECT_TRUE(Reaches(platform::Resolve("track05.iso"), Q() / "data/track05.iso"));
  EXPECT_TRUE(Reaches(fs::current_path(), Q() / "data"));

  // Changing P's folder while Q is current leaves bare names on Q; "P:name" uses P's folder.
  platform::MakeFolderCurrent("P:\\Program Files\\benchkit");
  EXPECT_TRUE(Reaches(platform::Resolve("x"), Q() / "data/x"));
  EXPECT_TRUE(Reaches(platform::Resolve("P:work"), P() / "Program Files/benchkit/work"));
  EXPECT_TRUE(Reaches(platform::Resolve("Q:y"), Q() / "data/y"));
  EXPECT_TRUE(Reaches(platform::Resolve("P:..\\..\\.."), P()));  // from the drive's folder up to its root, not above

  // Where a job that enters a folder will find a text, with nothing made current meanwhile.
  EXPECT_TRUE(Reaches(platform::ResolveAfterEntering("P:\\Program Files", "P:benchkit"), P() / "Program Files/benchkit"));
  EXPECT_TRUE(Reaches(platform::ResolveAfterEntering("P:\\Program Files", "benchkit\\.."), P() / "Program Files"));
  EXPECT_TRUE(Reaches(platform::ResolveAfterEntering("P:\\Program Files", "P:.."), P()));
  EXPECT_TRUE(Reaches(platform::ResolveAfterEntering("P:\\Program Files", "Q:y"), Q() / "data/y"));
  EXPECT_TRUE(Reaches(platform::Resolve("P:work"), P() / "Program Files/benchkit/work"));
  EXPECT_TRUE(Reaches(platform::CurrentFolder(), Q() / "data"));

  // Q keeps its folder while P is current.
  platform::MakeDriveCurrent("P:");
  EXPECT_TRUE(Reaches(platform::Resolve("work"), P() / "Program Files/benchkit/work"));
  EXPECT_TRUE(Reaches(platform::Resolve("Q:y"), Q() / "data/y"));
  platform::MakeDriveCurrent("q:\\");
  EXPECT_TRUE(Reaches(platform::Resolve("y"), Q() / "data/y"));

  // A host path makes its folder current again.
  platform::MakeDriveCurrent(folder.Str());
  platform::MakeFolderCurrent(folder.Str());
  EXPECT_TRUE(Reaches(platform::Resolve("q"), Q()));
}

// Windows keeps a current folder spelt as it was given ("Q:\DATA"), the POSIX layer as it exists
// ("Q:\data"): both name one folder.
::testing::AssertionResult SameFullPath(const std::string& full, const std::string& expected) {
  const bool same = testing_support::HostIsWindows() ? platform::EqualsIgnoreCase(full, expected) : full == expected;
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << full << " is not " << expected;
}

TEST_F(TwoDrives, FullPathsTakeTheCurrentFolderOfTheirDrive) {
  // At start host paths are current: a bare name is in the process's folder.
  EXPECT_EQ(platform::FullPathOf("data.als"), (folder.Path() / "data.als").string());
  EXPECT_EQ(platform::FullPathOf("Q:data.als"), "Q:\\data.als");  // Q's folder is its root

  platform::MakeDriveCurrent("Q:");
  platform::MakeFolderCurrent("Q:\\DATA");  // the folder as it exists: data
  platform::MakeFolderCurrent("P:\\Program Files\\benchkit\\work");
  const std::string hostPath = folder.Str() + "\\data.als";
  struct Case {
    std::string text;
    std::string full;
  } cases[] = {
      {"data.als", "Q:\\data\\data.als"},
      {"sub\\data.als", "Q:\\data\\sub\\data.als"},
      {"Q:data.als", "Q:\\data\\data.als"},
      {"P:data.als", "P:\\Program Files\\benchkit\\work\\data.als"},
      {"R:data.als", "R:\\data.als"},
      {"P:\\lists\\data.als", "P:\\lists\\data.als"},  // full already
      {hostPath, hostPath},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SameFullPath(platform::FullPathOf(c.text), c.full)) << c.text;
    // The full path names the file the text names.
    EXPECT_EQ(platform::Resolve(platform::FullPathOf(c.text)), platform::Resolve(c.text)) << c.text;
  }
}

TEST_F(TwoDrives, MissingDriveOrFolderIsARuntimeError) {
  char missing = 'Z';
  while (platform::FolderExists(std::string(1, missing) + ":\\")) --missing;  // a letter no drive has
  EXPECT_EQ(ThrownErrorNumber([&] { platform::MakeDriveCurrent(std::string(1, missing) + ":\\"); }), platform::ErrorNumber::DeviceUnavailable);
  EXPECT_EQ(ThrownErrorNumber([&] { platform::MakeFolderCurrent("P:\\no such folder"); }), platform::ErrorNumber::PathNotFound);
  testing_support::WriteText(P() / "file.txt", "x");
  EXPECT_EQ(ThrownErrorNumber([] { platform::MakeFolderCurrent("P:\\file.txt"); }), platform::ErrorNumber::PathNotFound);
}

}  // namespace
