/*
 * Compares the results of the path helpers, which work on text alone, with fixed expectations.
 * Both kinds of slash separate folders, whatever system the tests run on.
 */
#include <gtest/gtest.h>

#include <utility>

#include "shared/text/path_text.h"
#include "support/runtime_errors.h"

namespace {

TEST(PathText, FileNameFolderAndBackslash) {
  // The last separator of either kind divides folder from name. Without one, the whole text is
  // both: "list.als" gives itself twice. The separator added follows the path's style, and none is
  // added after an existing one.
  struct Case {
    const char* path;
    const char* fileName;
    const char* folder;
    const char* withBackslash;
  } cases[] = {
      {"C:\\games\\disc\\list.als", "list.als", "C:\\games\\disc", "C:\\games\\disc\\list.als\\"},
      {"C:\\list.als", "list.als", "C:", "C:\\list.als\\"},
      {"C:\\work\\", "", "C:\\work", "C:\\work\\"},
      {"list.als", "list.als", "list.als", "list.als\\"},
      {"", "", "", "\\"},
      {"/home/me/disc/list.als", "list.als", "/home/me/disc", "/home/me/disc/list.als/"},
      {"/home/me/out/", "", "/home/me/out", "/home/me/out/"},
      {"C:\\mixed/name.txt", "name.txt", "C:\\mixed", "C:\\mixed/name.txt\\"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shared::FileNameOf(c.path), c.fileName) << c.path;
    EXPECT_EQ(shared::FolderOf(c.path), c.folder) << c.path;
    EXPECT_EQ(shared::AddBackslash(c.path), c.withBackslash) << c.path;
  }
}

// The last three characters go whatever they are; a name too short to lose them is error 5.
TEST(PathText, WithExtensionReplacesTheLastThreeCharacters) {
  // No dot is needed: "abc" loses all three characters and becomes just "afs".
  const std::pair<const char*, const char*> cases[] = {
      {"data.als", "data.afs"}, {"SOUND.ALS", "SOUND.afs"}, {"files.txt", "files.afs"}, {".als", ".afs"}, {"ab.", "afs"}, {"abc", "afs"}};
  for (const auto& [name, expected] : cases) EXPECT_EQ(shared::WithExtension(name, "afs"), expected) << name;
  for (const char* name : {"", "a", "ab"}) {
    EXPECT_EQ(testing_support::ThrownErrorNumber([&] { shared::WithExtension(name, "afs"); }), platform::ErrorNumber::InvalidArgument) << name;
  }
}

// FolderOf gives "C:" for a file in the root, which Windows takes as the current folder of that
// drive, and an empty text for "/list.als", so the root's separator has to be put back.
TEST(PathText, FolderToEnterIsTheRootForRootFiles) {
  EXPECT_EQ(shared::FolderToEnter("C:", "C:\\list.als"), "C:\\");
  EXPECT_EQ(shared::FolderToEnter("", "/list.als"), "/");
  EXPECT_EQ(shared::FolderToEnter("C:\\disc", "C:\\disc\\list.als"), "C:\\disc");
}

}  // namespace
