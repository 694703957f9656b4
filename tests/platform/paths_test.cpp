#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/paths.h"
#include "platform/runtime_error.h"
#include "support/file_fixtures.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// Points drives C and D at two folders of a temporary tree.
class DriveTable : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder.Path() / "c" / "Program Files" / "benchkit" / "work");
    fs::create_directories(folder.Path() / "d" / "data");
    setenv("BENCHKIT_DRIVES", folder.Str().c_str(), 1);
    unsetenv("BENCHKIT_DRIVE_E");
  }
  void TearDown() override {
    unsetenv("BENCHKIT_DRIVES");
    unsetenv("BENCHKIT_DRIVE_E");
  }
  fs::path C() const { return folder.Path() / "c"; }
  fs::path D() const { return folder.Path() / "d"; }
  TempFolder folder;
};

TEST_F(DriveTable, DriveRootsComeFromTheEnvironment) {
  EXPECT_EQ(platform::DriveRoot('C'), C());
  EXPECT_EQ(platform::DriveRoot('d'), D());
  setenv("BENCHKIT_DRIVE_E", "/media/cdrom", 1);
  EXPECT_EQ(platform::DriveRoot('E'), fs::path("/media/cdrom"));
  unsetenv("BENCHKIT_DRIVES");
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(platform::DriveRoot('C'), fs::path("/home/someone/benchkit/c"));
  setenv("HOME", home.c_str(), 1);
}

TEST_F(DriveTable, ResolvesWindowsAndHostPaths) {
  testing_support::WriteFile(D() / "data" / "Track01.WAV", {});
  struct Case {
    const char* text;
    fs::path expected;
  } cases[] = {
      {"C:\\Program Files\\benchkit\\work", C() / "Program Files/benchkit/work"},
      {"c:/Program Files/benchkit/work/", C() / "Program Files/benchkit/work/"},
      {"D:\\data\\..\\..\\..\\data\\x.iso", D() / "data/x.iso"},  // ".." stops at the drive's root
      {"D:\\DATA\\x.iso", D() / "data/x.iso"},                    // letter case of an existing folder
      {"D:\\data\\track01.wav", D() / "data/Track01.WAV"},        // ... and of an existing file
      {"D:\\DATA\\TRACK01.wav", D() / "data/Track01.WAV"},
      {"D:\\data\\New.bin", D() / "data/New.bin"},                // a new name stays as written
      {"/tmp/somewhere\\else", fs::path("/tmp/somewhere/else")},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::Resolve(c.text), c.expected) << c.text;
}

TEST_F(DriveTable, CurrentDriveAndFolderPerDrive) {
  platform::MakeDriveCurrent("D:\\data");
  platform::MakeFolderCurrent("D:\\data");
  EXPECT_EQ(platform::CurrentFolder(), D() / "data");
  EXPECT_EQ(platform::Resolve("track05.iso"), D() / "data/track05.iso");
  EXPECT_EQ(fs::current_path(), D() / "data");

  // Changing C's folder while D is current leaves bare names on D; "C:name" uses C's folder.
  platform::MakeFolderCurrent("C:\\Program Files\\benchkit");
  EXPECT_EQ(platform::Resolve("x"), D() / "data/x");
  EXPECT_EQ(platform::Resolve("C:work"), C() / "Program Files/benchkit/work");
  EXPECT_EQ(platform::Resolve("D:y"), D() / "data/y");

  platform::MakeDriveCurrent("C:");
  EXPECT_EQ(platform::Resolve("work"), C() / "Program Files/benchkit/work");

  // A host path makes host paths current again.
  platform::MakeDriveCurrent(folder.Str());
  platform::MakeFolderCurrent(folder.Str());
  EXPECT_EQ(platform::Resolve("d"), D());
}

TEST_F(DriveTable, FullPathsTakeTheCurrentFolderOfTheirDrive) {
  // At start host paths are current: a bare name is in the process's folder.
  EXPECT_EQ(platform::FullPathOf("data.als"), (folder.Path() / "data.als").string());
  EXPECT_EQ(platform::FullPathOf("D:data.als"), "D:\\data.als");  // D's folder is its root

  platform::MakeDriveCurrent("D:");
  platform::MakeFolderCurrent("D:\\DATA");  // the folder as it exists: data
  platform::MakeFolderCurrent("C:\\Program Files\\benchkit\\work");
  struct Case {
    const char* text;
    const char* full;
  } cases[] = {
      {"data.als", "D:\\data\\data.als"},
      {"sub\\data.als", "D:\\data\\sub\\data.als"},
      {"D:data.als", "D:\\data\\data.als"},
      {"C:data.als", "C:\\Program Files\\benchkit\\work\\data.als"},
      {"E:data.als", "E:\\data.als"},
      {"C:\\lists\\data.als", "C:\\lists\\data.als"},  // full already
      {"/tmp/data.als", "/tmp/data.als"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::FullPathOf(c.text), c.full) << c.text;
    // The full path names the file the text names.
    EXPECT_EQ(platform::Resolve(platform::FullPathOf(c.text)), platform::Resolve(c.text)) << c.text;
  }
}

TEST_F(DriveTable, MissingDriveOrFolderIsARuntimeError) {
  try {
    platform::MakeDriveCurrent("Q:\\");
    FAIL();
  } catch (const platform::RuntimeError& e) {
    EXPECT_EQ(e.Number(), platform::ErrorNumber::DeviceUnavailable);
  }
  try {
    platform::MakeFolderCurrent("C:\\no such folder");
    FAIL();
  } catch (const platform::RuntimeError& e) {
    EXPECT_EQ(e.Number(), platform::ErrorNumber::PathNotFound);
  }
  testing_support::WriteText(C() / "file.txt", "x");
  EXPECT_THROW(platform::MakeFolderCurrent("C:\\file.txt"), platform::RuntimeError);
}

}  // namespace
