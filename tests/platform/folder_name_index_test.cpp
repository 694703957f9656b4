#include "platform/folder_name_index.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/binary_file.h"
#include "platform/file_ops.h"
#include "platform/paths.h"
#include "platform/runtime_error.h"
#include "support/file_fixtures.h"
#include "support/host.h"
#include "support/same_entry.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Reaches;
using testing_support::TempFolder;
using testing_support::WriteText;

// While an index lives, names resolve exactly as they do without one.
TEST(FolderNameIndex, ResolvesNamesAsAReadOfTheFolderWould) {
  TempFolder folder;
  WriteText(folder / "Voice.SFA", "old");
  fs::create_directory(folder.Path() / "sub");
  WriteText(folder.Path() / "sub" / "inner.adx", "");

  platform::FolderNameIndex index(".");
  EXPECT_TRUE(Reaches(platform::Resolve("voice.sfa"), folder.Path() / "Voice.SFA"));  // listed when the index was made
  EXPECT_TRUE(Reaches(platform::Resolve("new.sfa"), folder.Path() / "new.sfa"));
  EXPECT_TRUE(Reaches(platform::Resolve("SUB\\INNER.ADX"), folder.Path() / "sub" / "inner.adx"));  // other folders are read

  // A name the job made is found in any case once recorded.
  platform::BinaryFile("made.adx", platform::BinaryFile::Mode::CreateTruncate).Close();
  index.Add("made.adx");
  EXPECT_TRUE(Reaches(platform::Resolve("MADE.ADX"), folder.Path() / "made.adx"));

  // An entry gone behind the index's back is not taken for an existing one.
  fs::rename(folder.Path() / "Voice.SFA", folder.Path() / "VOICE.sfa");
  EXPECT_TRUE(Reaches(platform::Resolve("voice.sfa"), folder.Path() / "VOICE.sfa"));
  fs::remove(folder.Path() / "VOICE.sfa");
  EXPECT_TRUE(Reaches(platform::Resolve("voice.sfa"), folder.Path() / "voice.sfa"));
}

TEST(FolderNameIndex, AMoveIntoAnIndexedFolderStillNeverReplaces) {
  TempFolder folder;
  fs::create_directory(folder.Path() / "44100");
  WriteText(folder.Path() / "44100" / "A.ADX", "kept");
  WriteText(folder.Path() / "44100" / "b.adx", "kept too");
  WriteText(folder / "a.adx", "moved");
  WriteText(folder / "b.adx", "not moved");
  platform::FolderNameIndex index("44100");
  // A moved file gets exactly its own name, beside the differently cased one; on Windows that
  // is the same name, which the move never replaces.
  if (testing_support::HostIsWindows()) {
    EXPECT_THROW(platform::MoveFile("a.adx", "44100\\a.adx"), platform::RuntimeError);
    EXPECT_EQ(testing_support::ReadText(folder / "a.adx"), "moved");
  } else {
    platform::MoveFile("a.adx", "44100\\a.adx");
    EXPECT_EQ(testing_support::ReadText(folder.Path() / "44100" / "a.adx"), "moved");
  }
  EXPECT_EQ(testing_support::ReadText(folder.Path() / "44100" / "A.ADX"), "kept");
  EXPECT_THROW(platform::MoveFile("b.adx", "44100\\b.adx"), platform::RuntimeError);
  EXPECT_EQ(testing_support::ReadText(folder.Path() / "44100" / "b.adx"), "kept too");
  EXPECT_EQ(testing_support::ReadText(folder / "b.adx"), "not moved");
}

TEST(FolderNameIndex, OnlyLiveIndexesAnswer) {
  TempFolder folder;
  {
    platform::FolderNameIndex index(".");
  }
  WriteText(folder / "Late.adx", "");  // made after the index was gone
  EXPECT_TRUE(Reaches(platform::Resolve("late.adx"), folder.Path() / "Late.adx"));
}

}  // namespace
