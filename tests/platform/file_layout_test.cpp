/*
 * Checks what the platform layer says about files on the disk: which stretches of a file hold data
 * and which are holes, and whether two paths lead to one file or folder. The extent test closes
 * its file after writing and asks through a second, read-only handle. The identity test compares
 * open files, but takes plain paths for folders.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/binary_file.h"
#include "platform/file_extents.h"
#include "platform/file_identity.h"
#include "support/file_fixtures.h"
#include "support/host.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::BinaryFile;
using testing_support::Pattern;
using testing_support::TempFolder;

TEST(FileExtents, HolesAndDataOfASparseFile) {
  TempFolder folder;
  constexpr std::int64_t kMiB = 1 << 20;
  {
    BinaryFile file(folder / "sparse.bin", BinaryFile::Mode::CreateTruncate);
    file.Write(0, Pattern(4096, 1));
    file.Write(8 * kMiB, Pattern(4096, 2));
    file.SetLength(16 * kMiB);
  }
  BinaryFile file(folder / "sparse.bin", BinaryFile::Mode::Read);
  const platform::Extent head = platform::ExtentAt(file, 0, 16 * kMiB);
  EXPECT_TRUE(head.data);
  if (testing_support::HostIsWindows() && head.length == 16 * kMiB) {
    GTEST_SKIP() << "this Windows cannot list a file's allocated ranges (wine has no FSCTL_QUERY_ALLOCATED_RANGES): data throughout";
  }
  // The file system may round the 4096 bytes written up to its own block size, so the run has
  // bounds and no exact length.
  EXPECT_GE(head.length, 4096);
  EXPECT_LT(head.length, 8 * kMiB);
  // A file system without holes reports data throughout; the answer is then merely slower.
  const platform::Extent gap = platform::ExtentAt(file, head.length, 16 * kMiB);
  if (!gap.data) {
    // A length counts from the offset asked about. With a head of 4096, the gap is 8388608 - 4096
    // = 8384512 bytes and ends where the second block starts.
    EXPECT_EQ(head.length + gap.length, 8 * kMiB);
  }
  // The third argument is an end offset, not a length: 4096 bytes were written here, but the
  // answer stops after the 100 asked for.
  const platform::Extent cut = platform::ExtentAt(file, 8 * kMiB, 8 * kMiB + 100);
  EXPECT_TRUE(cut.data);
  EXPECT_EQ(cut.length, 100);
  // This range lies wholly beyond the 16 MiB length, and counts as a hole as long as the range.
  const platform::Extent past = platform::ExtentAt(file, 20 * kMiB, 21 * kMiB);
  EXPECT_FALSE(past.data);
  EXPECT_EQ(past.length, kMiB);
}

TEST(FileIdentity, OneFileOrFolderUnderTwoNames) {
  TempFolder folder;
  fs::create_directory(folder.Path() / "work");
  testing_support::WriteFile(folder.Path() / "work/fixed.iso", {});
  testing_support::WriteFile(folder.Path() / "other.iso", {});
  const testing_support::MappedDrive driveQ('Q', folder.Path() / "work");
  BinaryFile host(folder / "work/fixed.iso", BinaryFile::Mode::Read);
  BinaryFile drive("Q:\\FIXED.ISO", BinaryFile::Mode::Read);
  BinaryFile other(folder / "other.iso", BinaryFile::Mode::Read);
  EXPECT_TRUE(platform::SameFile(host, drive));
  EXPECT_FALSE(platform::SameFile(host, other));
  // Neither file exists: only the folder parts are compared, after the mapped drive and the ".."
  // are followed.
  EXPECT_TRUE(platform::InSameFolder("Q:\\bootfile.bin", folder / "work/../work/none.bin"));
  EXPECT_FALSE(platform::InSameFolder("Q:\\bootfile.bin", folder / "none.bin"));
  // A folder that does not exist matches nothing, and the question does not throw.
  EXPECT_FALSE(platform::InSameFolder("Q:\\bootfile.bin", folder / "missing/none.bin"));
}

}  // namespace
