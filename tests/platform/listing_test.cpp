#include <gtest/gtest.h>

#include <filesystem>

#include "platform/listing.h"
#include "platform/paths.h"
#include "support/file_fixtures.h"
#include "support/host.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;
using testing_support::WriteText;

TEST(WildcardMatch, WindowsRules) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.afs", "a.afs", true},        {"*.afs", "A.AFS", true},          {"*.afs", "a.afs.tmp", false},
      {"*.adx", ".hidden.adx", true},  {"track??.iso", "track05.iso", true}, {"track??.iso", "track5.iso", false},
      {"*", "anything", true},         {"*.*", "noext", true},            {"*.*", "a.b", true},
      {"a*b*c", "aXbYc", true},        {"a*b*c", "aXbY", false},          {"?", "", false},
      {"*.txt", "ordlist.txt", true},  {"x.*", "x", true},                {"", "", true},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(FindMatches, NameOrderCaseIgnoredAndOrdinaryFilesOnly) {
  TempFolder folder;
  // "d.afsx" has the short name "D~1.AFS" where a file system makes 8.3 names, which Windows's
  // own search would match with "*.afs".
  for (const char* name : {"b.afs", "A.AFS", "c.afs", ".hidden.afs", "notes.txt", "d.afsx"}) WriteText(folder / name, "x");
  testing_support::MakeHidden(folder.Path() / ".hidden.afs");
  fs::create_directory(folder.Path() / "dir.afs");

  std::vector<std::string> names;
  for (const auto& e : platform::FindMatches("*.afs", platform::Listing::OrdinaryFiles)) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"A.AFS", "b.afs", "c.afs"}));

  std::vector<std::string> all;
  for (const auto& e : platform::FindMatches(folder.Str() + "/*.afs", platform::Listing::Everything)) {
    all.push_back(e.name + (e.isFolder ? "/" : ""));
  }
  EXPECT_EQ(all, (std::vector<std::string>{".hidden.afs", "A.AFS", "b.afs", "c.afs", "dir.afs/"}));
  EXPECT_EQ(platform::FindMatches("*", platform::Listing::Everything).size(), 7u);  // never "." or ".."

  // Name order is Windows' (NTFS's): the names in upper case, then byte for byte. "_" (0x5F)
  // sorts after the letters, where byte order would put "B" first and lower case "_c" first.
  fs::create_directory(folder.Path() / "order");
  for (const char* name : {"B.afs", "a.afs", "_c.afs", "b.AFS"}) WriteText(folder.Path() / "order" / name, "x");
  std::vector<std::string> ordered;
  for (const auto& e : platform::FindMatches("order/*.afs", platform::Listing::OrdinaryFiles)) ordered.push_back(e.name);
  if (testing_support::HostIsWindows()) {
    EXPECT_EQ(ordered, (std::vector<std::string>{"a.afs", "B.afs", "_c.afs"}));  // b.AFS is B.afs there
  } else {
    EXPECT_EQ(ordered, (std::vector<std::string>{"a.afs", "B.afs", "b.AFS", "_c.afs"}));  // two names apart in letter case: bytes decide
  }

  EXPECT_TRUE(platform::OrdinaryFileExists("notes.txt"));
  EXPECT_TRUE(platform::OrdinaryFileExists("NOTES.TXT"));
  EXPECT_TRUE(platform::OrdinaryFileExists("*.tx?"));
  EXPECT_FALSE(platform::OrdinaryFileExists(""));
  EXPECT_FALSE(platform::OrdinaryFileExists("dir.afs"));
  EXPECT_FALSE(platform::OrdinaryFileExists(".hidden.afs"));
  EXPECT_FALSE(platform::OrdinaryFileExists("no/such/folder/*.afs"));
}

// A link is what it leads to, as opening its name would find: a file, a folder, or nothing.
TEST(FindMatches, LinksCountAsWhatTheyLeadTo) {
  // Symbolic links need a privilege on Windows and are missing from wine; a POSIX listing
  // meets them in every user's folder.
  if (testing_support::HostIsWindows()) GTEST_SKIP() << "symbolic links are not made by an ordinary Windows user";
  TempFolder folder;
  WriteText(folder / "real.bin", "x");
  fs::create_directory(folder.Path() / "real.dir");
  fs::create_symlink(folder.Path() / "real.bin", folder.Path() / "file.afs");
  fs::create_directory_symlink(folder.Path() / "real.dir", folder.Path() / "folder.afs");
  fs::create_symlink(folder.Path() / "gone.bin", folder.Path() / "dead.afs");

  EXPECT_EQ(platform::FindOrdinaryFiles("*.afs"), std::vector<std::string>{"file.afs"});
  std::vector<std::string> all;
  for (const auto& e : platform::FindMatches("*.afs", platform::Listing::Everything)) all.push_back(e.name + (e.isFolder ? "/" : ""));
  EXPECT_EQ(all, (std::vector<std::string>{"dead.afs", "file.afs", "folder.afs/"}));
}

TEST(FindMatches, DriveRelativePatternUsesThatDrivesFolder) {
  TempFolder folder;
  fs::create_directories(folder.Path() / "d" / "disc");
  WriteText(folder.Path() / "d" / "disc" / "one.afs", "x");
  const testing_support::MappedDrive driveQ('Q', folder.Path() / "d");
  platform::MakeFolderCurrent("Q:\\disc");
  EXPECT_EQ(platform::FindOrdinaryFiles("Q:*.afs"), (std::vector<std::string>{"one.afs"}));
}

}  // namespace
