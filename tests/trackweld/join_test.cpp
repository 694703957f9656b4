#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "append.h"
#include "join.h"
#include "platform/paths.h"
#include "platform/runtime_error.h"
#include "support/block_buffers.h"
#include "support/file_event_log.h"
#include "support/file_fixtures.h"
#include "support/host.h"
#include "support/injected_failures.h"
#include "support/runtime_errors.h"
#include "support/same_entry.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using trackweld::kImageSize;

// Bytes of a file at an offset (the images are too large to read whole).
Bytes ReadAt(const fs::path& path, std::int64_t offset, std::size_t count) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(offset);
  Bytes bytes(count);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

void WriteAt(const fs::path& path, std::int64_t offset, const Bytes& bytes) {
  if (!Exists(path)) WriteFile(path, {});
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(offset);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A large file that takes no disk space but for the pieces written into it.
void MakeSparse(const fs::path& path, std::int64_t length, const std::vector<std::pair<std::int64_t, Bytes>>& pieces) {
  WriteFile(path, {});
  fs::resize_file(path, static_cast<std::uintmax_t>(length));
  for (const auto& [offset, bytes] : pieces) WriteAt(path, offset, bytes);
}

Bytes Zeros(std::size_t count) { return Bytes(count, 0); }

std::optional<platform::ErrorNumber> JoinError(const std::string& input, const std::string& output, bool cleanup, std::string* subject = nullptr) {
  std::vector<std::uint8_t> block = PoisonedBlock(shared::kBlockSize);
  return ThrownErrorNumber([&] { trackweld::Join(input, output, cleanup, block); }, subject);
}

class Join : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(in);
    fs::create_directory(out);
  }
  void Run(bool cleanup = false) { trackweld::Join(in.string(), out.string() + "/", cleanup, block); }
  // Removes a folder the job may have left current, for the next case: Windows removes no folder
  // that a process works in, so the test's own folder becomes current first.
  void Remove(const fs::path& path) {
    platform::MakeFolderCurrent(folder.Str());
    fs::remove_all(path);
  }
  // The input folder of the sizes example: a 34816-byte "fixed.iso" and a 2048-byte track.
  void Inputs(const fs::path& folder, const std::string& track = "track05.iso") {
    WriteFile(folder / "fixed.iso", fixed);
    WriteFile(folder / track, track05);
  }
  // Empty folders again, then the inputs with the two files Cleanup deals with.
  void FreshCleanupInputs() {
    Remove(in);
    Remove(out);
    SetUp();
    Inputs(in);
    WriteFile(in / "header.iso", Pattern(100, 2));
    WriteFile(in / "bootfile.bin", Pattern(300, 3));
  }
  // The image of the sizes example ends with `track`.
  void ExpectJoined(const fs::path& image, const Bytes& track) {
    ASSERT_EQ(fs::file_size(image), static_cast<std::uintmax_t>(kImageSize));
    EXPECT_EQ(ReadAt(image, 0, fixed.size()), fixed);
    const std::int64_t trackStart = kImageSize - static_cast<std::int64_t>(track.size());
    for (std::int64_t seam : {std::int64_t{34816}, std::int64_t{34816} + 2145 * 524288, trackStart - 4096}) {
      EXPECT_EQ(ReadAt(image, seam, 4096), Zeros(4096)) << seam;
    }
    EXPECT_EQ(ReadAt(image, trackStart, track.size() + 1), track);
  }

  TempFolder folder;
  fs::path in = folder.Path() / "in", out = folder.Path() / "out";
  Bytes fixed = Pattern(34816, 1), track05 = Pattern(2048, 5), track06 = Pattern(2048, 6);
  std::vector<std::uint8_t> block = PoisonedBlock(shared::kBlockSize);
};

TEST_F(Join, SizesExampleFillsToTheImageSizeWithoutTakingDiskSpace) {
  Inputs(in);
  Run();
  ExpectJoined(out / "fixed.iso", track05);
  // The filling is a hole, not a gigabyte of written zeros.
  EXPECT_LT(DiskBytes(out / "fixed.iso"), 1 << 20);
  EXPECT_EQ(NamesIn(in), (std::vector<std::string>{"fixed.iso", "track05.iso"}));
}

TEST_F(Join, TheFirstTrackFromNumberFiveOnIsFound) {
  struct Case {
    std::vector<std::string> files, folders;
    std::string found;
  } cases[] = {
      {{"track04.iso", "track06.iso", "track07.iso"}, {}, "track06.iso"},
      {{"track5.iso", "track005.iso", "track09.iso"}, {}, "track09.iso"},
      {{"TRACK08.ISO", "track10.iso"}, {}, "track08.iso"},
      {{"track100.iso", ".track05.iso"}, {"track06.iso"}, "track100.iso"},
  };
  for (const auto& c : cases) {
    TempFolder here;
    for (const auto& name : c.files) WriteFile(here.Path() / name, {});
    for (const auto& name : c.folders) fs::create_directory(here.Path() / name);
    platform::MakeFolderCurrent(here.Str());
    EXPECT_EQ(trackweld::FindTrack(here.Str()), c.found) << c.found;
  }
}

TEST_F(Join, AMissingTrack05LeavesTrack06AtTheEnd) {
  WriteFile(in / "fixed.iso", fixed);
  WriteFile(in / "track06.iso", track06);
  WriteFile(in / "track07.iso", Pattern(4096, 7));
  Run();
  ExpectJoined(out / "fixed.iso", track06);
}

TEST_F(Join, OversizeInputsLieBackToBack) {
  if (!ListsHoles(folder.Path())) GTEST_SKIP() << "this file system hides where the 1 GiB input's holes are: the copy would write them out";
  // 1124659200 - 1000 bytes of "fixed.iso" (mostly a hole) and a 3000-byte track.
  const std::int64_t fixedLength = kImageSize - 1000;
  const Bytes head = Pattern(4096, 1), tail = Pattern(4096, 2), track = Pattern(3000, 3);
  MakeSparse(in / "fixed.iso", fixedLength, {{0, head}, {fixedLength - 4096, tail}});
  WriteFile(in / "track05.iso", track);
  Run();
  const fs::path image = out / "fixed.iso";
  ASSERT_EQ(fs::file_size(image), static_cast<std::uintmax_t>(fixedLength + 3000));
  EXPECT_EQ(ReadAt(image, 0, 4096), head);
  EXPECT_EQ(ReadAt(image, 500000000, 4096), Zeros(4096));
  EXPECT_EQ(ReadAt(image, fixedLength - 4096, 4096), tail);
  EXPECT_EQ(ReadAt(image, fixedLength, 3001), track);
  EXPECT_LT(DiskBytes(image), 1 << 20);
}

TEST_F(Join, AnOlderLongerOutputIsWrittenOverAndCutToSize) {
  Inputs(in);
  const Bytes old = Pattern(100000, 9);
  MakeSparse(out / "fixed.iso", kImageSize + 5000000,
             {{0, old}, {600000000, old}, {kImageSize - 2048 - 50000, old}, {kImageSize + 100, old}});
  Run();
  ExpectJoined(out / "fixed.iso", track05);
  EXPECT_EQ(ReadAt(out / "fixed.iso", 34816, 100000 - 34816), Zeros(100000 - 34816));
  EXPECT_EQ(ReadAt(out / "fixed.iso", 600000000, 100000), Zeros(100000));
  EXPECT_EQ(ReadAt(out / "fixed.iso", kImageSize - 2048 - 50000, 50000), Zeros(50000));
}

TEST_F(Join, CleanupMovesTheBootFileAndDeletesTheIntermediateImages) {
  for (const bool cleanup : {true, false}) {
    FreshCleanupInputs();
    Run(cleanup);
    ExpectJoined(out / "fixed.iso", track05);
    if (cleanup) {
      EXPECT_EQ(NamesIn(in), (std::vector<std::string>{"track05.iso"}));
      EXPECT_EQ(NamesIn(out), (std::vector<std::string>{"bootfile.bin", "fixed.iso"}));
      EXPECT_EQ(ReadFile(out / "bootfile.bin"), Pattern(300, 3));
    } else {
      EXPECT_EQ(NamesIn(in), (std::vector<std::string>{"bootfile.bin", "fixed.iso", "header.iso", "track05.iso"}));
      EXPECT_EQ(NamesIn(out), (std::vector<std::string>{"fixed.iso"}));
    }
  }
}

TEST_F(Join, OneFolderForInputAndOutputKeepsTheImageAndTheBootFile) {
  // The output written as another drive that maps onto the input folder, in other letter case.
  const MappedDrive driveQ('Q', folder.Path());
  struct Case {
    std::string output;
    std::string image;
    std::string bootFile;
    std::vector<std::string> left;
  } cases[] = {
      {"Q:\\IN\\", "fixed.iso", "bootfile.bin", {"bootfile.bin", "fixed.iso", "track05.iso"}},
      {in.string() + "/", "fixed.iso", "bootfile.bin", {"bootfile.bin", "fixed.iso", "track05.iso"}},
      // Another name in the same folder: the input's "fixed.iso" is an intermediate image again,
      // and the boot file moves behind the prefix as with any other output.
      {in.string() + "/new", "newfixed.iso", "newbootfile.bin", {"newbootfile.bin", "newfixed.iso", "track05.iso"}},
  };
  for (const auto& c : cases) {
    Remove(in);
    fs::create_directory(in);
    Inputs(in);
    WriteFile(in / "header.iso", Pattern(100, 2));
    WriteFile(in / "bootfile.bin", Pattern(300, 3));
    trackweld::Join(in.string(), c.output, true, block);
    ExpectJoined(in / c.image, track05);
    EXPECT_EQ(NamesIn(in), c.left) << c.output;
    EXPECT_EQ(ReadFile(in / c.bootFile), Pattern(300, 3));
  }
}

// In one folder the image is the input's "fixed.iso" itself, which the Cleanup keeps: a look at
// an open file that fails (the one that tells whether the output is that input, among them) is
// reported, and never ends with the image deleted as if it were an intermediate one.
TEST_F(Join, ALookThatFailsNeverTakesTheImageInTheInputFolderForAnIntermediateOne) {
  int nth = 1;
  for (;; ++nth) {
    SCOPED_TRACE("look at an open file fails at call " + std::to_string(nth));
    FreshCleanupInputs();
    const InjectedFailures seam;
    InjectHostFailure(HostCall::LookAtOpenFile, nth, Failure::DeviceError);
    const auto error = JoinError(in.string(), in.string() + "/", true);
    const bool reached = HostCallsMade(HostCall::LookAtOpenFile) >= nth;
    ClearHostFailures();
    if (!reached) {
      EXPECT_EQ(error, std::nullopt);
      break;
    }
    EXPECT_EQ(error, ReportedAs(Failure::DeviceError));
    ASSERT_TRUE(Exists(in / "fixed.iso"));
    EXPECT_EQ(ReadAt(in / "fixed.iso", 0, fixed.size()), fixed);
  }
  EXPECT_GT(nth, 4);  // the opens' looks, the comparison's and the lengths' were met
}

TEST_F(Join, FilesReaching2GiBAreTheOverflowErrorNamingTheFile) {
  struct Case {
    std::int64_t fixedLength, trackLength;
    std::string named;
  } cases[] = {
      {std::int64_t{1} << 31, 2048, "fixed.iso"},
      {34816, std::int64_t{1} << 31, "track05.iso"},
      {std::int64_t{1} << 30, (std::int64_t{1} << 30) + 2048, "track05.iso"},  // the two together
  };
  for (const auto& c : cases) {
    MakeSparse(in / "fixed.iso", c.fixedLength, {});
    MakeSparse(in / "track05.iso", c.trackLength, {});
    std::string subject;
    EXPECT_EQ(JoinError(in.string(), out.string() + "/", false, &subject), platform::ErrorNumber::Overflow) << c.named;
    EXPECT_EQ(subject, c.named);
  }
}

TEST_F(Join, CleanupPutsTheImageOnTheDiskBeforeAnyInputGoesAndOnlyThen) {
  for (const bool cleanup : {true, false}) {
    FreshCleanupInputs();
    FileEventLog log(folder.Path());
    Run(cleanup);
    const std::vector<std::string> expected{"flushed out/fixed.iso", "folder flushed out", "moved in/bootfile.bin -> out/bootfile.bin",
                                            "deleted in/header.iso", "deleted in/fixed.iso"};
    EXPECT_EQ(log.Lines(), cleanup ? expected : std::vector<std::string>{});
  }
}

TEST_F(Join, CleanupMovesTheBootFileToAnotherFileSystem) {
  OtherFileSystemFolder other;
  if (!other.IsOtherThan(folder.Path())) GTEST_SKIP() << kNoOtherFileSystem;
  Inputs(in);
  WriteFile(in / "header.iso", Pattern(100, 2));
  WriteFile(in / "bootfile.bin", Pattern(300, 3));
  FileEventLog log(other.Path());
  trackweld::Join(in.string(), other.Path().string() + "/", true, block);
  ExpectJoined(other.Path() / "fixed.iso", track05);
  EXPECT_EQ(ReadFile(other.Path() / "bootfile.bin"), Pattern(300, 3));
  EXPECT_EQ(NamesIn(in), (std::vector<std::string>{"track05.iso"}));
  // The moved copy is on the disk before its source goes.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"flushed fixed.iso", "folder flushed .", "flushed bootfile.bin", "folder flushed .",
                                                   "deleted " + log.Shown(in / "bootfile.bin"), "deleted " + log.Shown(in / "header.iso"),
                                                   "deleted " + log.Shown(in / "fixed.iso")}));
}

TEST_F(Join, AnImageBesideAnInputSpeltOtherwiseIsNeverTakenForIt) {
  // The folder holds FIXED.ISO; the image the job makes there is "fixed.iso", a file of its
  // own, and Cleanup deletes the input it read, never the image.
  if (HostIsWindows()) GTEST_SKIP() << "a Windows folder cannot hold two names that differ only in letter case";
  WriteFile(in / "FIXED.ISO", fixed);
  WriteFile(in / "track05.iso", track05);
  WriteFile(in / "header.iso", Pattern(100, 2));
  WriteFile(in / "bootfile.bin", Pattern(300, 3));
  trackweld::Join(in.string(), in.string() + "/", true, block);
  ExpectJoined(in / "fixed.iso", track05);
  EXPECT_EQ(NamesIn(in), (std::vector<std::string>{"bootfile.bin", "fixed.iso", "track05.iso"}));
  EXPECT_EQ(ReadFile(in / "bootfile.bin"), Pattern(300, 3));
}

TEST_F(Join, FailuresEndTheJobLeavingWhatWasWritten) {
  using platform::ErrorNumber;
  // No track at all: the counter runs past 32767; the output holds the copy, nothing more.
  WriteFile(in / "fixed.iso", fixed);
  MakeSparse(out / "fixed.iso", 200000, {{0, Pattern(200000, 8)}});
  std::string subject;
  EXPECT_EQ(JoinError(in.string(), out.string() + "/", true, &subject), ErrorNumber::Overflow);
  EXPECT_TRUE(Reaches(subject, in / "track32767.iso"));  // the last name tried, in the input folder
  EXPECT_EQ(ReadFile(out / "fixed.iso"), fixed);
  EXPECT_EQ(NamesIn(in), (std::vector<std::string>{"fixed.iso"}));

  EXPECT_EQ(JoinError((folder.Path() / "none").string(), out.string() + "/", false), ErrorNumber::PathNotFound);
  fs::create_directory(folder.Path() / "empty");
  EXPECT_EQ(JoinError((folder.Path() / "empty").string(), out.string() + "/", false), ErrorNumber::FileNotFound);  // no "fixed.iso"

  // Cleanup stops at the failing step; the steps before it have happened.
  WriteFile(in / "track05.iso", track05);
  WriteFile(in / "header.iso", {});
  EXPECT_EQ(JoinError(in.string(), out.string() + "/", true), ErrorNumber::FileNotFound);  // no "bootfile.bin"
  ExpectJoined(out / "fixed.iso", track05);
  EXPECT_TRUE(Exists(in / "header.iso"));
  WriteFile(in / "bootfile.bin", {});
  WriteFile(out / "bootfile.bin", {});
  EXPECT_EQ(JoinError(in.string(), out.string() + "/", true), ErrorNumber::FileAlreadyExists);
  EXPECT_TRUE(Exists(in / "bootfile.bin"));
  EXPECT_TRUE(Exists(in / "header.iso"));
}

}  // namespace
