#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "folder_check.h"
#include "platform/paths.h"
#include "support/host.h"
#include "support/same_entry.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace hushcut;

TEST(FolderCheck, TextsCompareWithoutSurroundingSpacesAndCase) {
  EXPECT_TRUE(FolderTextsEqual("C:\\Music ", "c:\\music"));
  EXPECT_TRUE(FolderTextsEqual("  D:\\", "d:\\  "));
  EXPECT_FALSE(FolderTextsEqual("C:\\Music", "C:\\Music\\"));
  EXPECT_FALSE(FolderTextsEqual("C:\\Music", "C:\\Musik"));
}

TEST(FolderCheck, TextsThatResolveToOneFolder) {
  testing_support::TempFolder folder;
  fs::create_directories(folder.Path() / "Music" / "out");
  // A link to a folder needs privileges on Windows (and std::filesystem there makes none).
  std::error_code linkError;
  fs::create_directory_symlink(folder.Path() / "Music", folder.Path() / "link", linkError);
  ASSERT_TRUE(!linkError || testing_support::HostIsWindows()) << linkError.message();
  const testing_support::MappedDrive driveM('M', folder.Path());
  const std::string host = (folder.Path() / "Music").string();

  struct Case {
    const char* input;
    std::string output;
    bool same;
  } cases[] = {
      {"M:\\Music", "M:\\Music\\", true},
      {"M:\\Music", "m:\\MUSIC\\", true},
      {"M:\\Music", "M:\\Music\\out\\..", true},
      {"M:\\Music", "M:/Music/.", true},
      {"M:\\Music", host, true},
      {"M:\\Music", "M:\\link", true},
      {"M:\\Music", ".", true},           // relative texts are found in the input folder
      {"M:\\Music", "", false},           // "\": the root of the host
      {"M:\\Music", "M:", false},         // "M:\": the drive's root
      {"M:\\Music", "M:.", true},         // the drive's current folder, which the job makes the input folder
      {"M:\\Music", "out", false},
      {"M:\\Music", "M:\\Music\\out", false},
      {"M:\\Music", "M:\\Other", false},  // no such folder: nothing can be overwritten
      {"M:\\Nowhere", "M:\\Nowhere\\", false},
      {"", "", false},
  };
  for (const auto& c : cases) {
    if (linkError && c.output == "M:\\link") continue;
    EXPECT_EQ(FoldersResolveToSame(c.input, c.output), c.same) << c.input << " / " << c.output;
  }
  // The check makes nothing current.
  EXPECT_TRUE(testing_support::Reaches(platform::CurrentFolder(), folder.Path()));
}

TEST(FolderCheck, ARelativeInputMakesTheCurrentDrivesFolderTheOneTheJobUses) {
  // After a job on M:\disc (which made it current), the input "tracks" is M:\disc\tracks, and
  // the job then makes it drive M's current folder: "M:." names the input folder itself.
  testing_support::TempFolder folder;
  fs::create_directories(folder.Path() / "disc" / "tracks");
  const testing_support::MappedDrive driveM('M', folder.Path());
  platform::MakeDriveCurrent("M:\\disc");
  platform::MakeFolderCurrent("M:\\disc");
  EXPECT_TRUE(FoldersResolveToSame("tracks", "M:."));
  EXPECT_TRUE(FoldersResolveToSame("tracks", "."));
  EXPECT_FALSE(FoldersResolveToSame("tracks", "M:.."));
  EXPECT_FALSE(FoldersResolveToSame("tracks", "M:\\disc"));
  EXPECT_TRUE(FoldersResolveToSame("M:tracks", "M:."));
  EXPECT_TRUE(testing_support::Reaches(platform::CurrentFolder(), folder.Path() / "disc"));
}

}  // namespace
