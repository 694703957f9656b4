// Hand-made images for what real tools never produce: roots in odd sectors or none, zero pieces
// inside the directory area, areas past the 614400-byte limit, repeated names, odd lengths.

#include <gtest/gtest.h>

#include <filesystem>

#include "directory_image.h"
#include "iso_fixtures.h"
#include "patch_jobs.h"
#include "platform/binary_file.h"
#include "platform/runtime_error.h"
#include "support/file_fixtures.h"
#include "support/recording_job_ui.h"
#include "support/runtime_errors.h"
#include "support/temp_folder.h"

namespace {

using namespace discgraft_testing;
using discgraft::JobEnd;
using platform::BinaryFile;
using testing_support::ReadFile;
using testing_support::WriteFile;
using testing_support::WriteText;
using testing_support::ThrownErrorNumber;

constexpr std::size_t kRoot = 20 * 2048;

struct Placed {
  std::size_t index;  // inside the directory area
  Bytes record;
};

// An image whose root directory starts in sector 20 with its "." and ".." records (dates of the
// given seed), followed by the records at their area indexes.
Bytes HandImage(std::uint8_t rootSeed, const std::vector<Placed>& records) {
  Bytes image(kRoot + 2048, 0);
  Put(image, kRoot, Record(std::string(1, '\0'), true, 20, 2048, DateOf(rootSeed)));
  Put(image, kRoot + 34, Record("\x01", true, 20, 2048, DateOf(rootSeed)));
  for (const auto& placed : records) Put(image, kRoot + placed.index, placed.record);
  return image;
}

Bytes FileRecord(const std::string& name, std::uint8_t seed) { return Record(name + ";1", false, 100 + seed, 10 * seed, DateOf(seed)); }
Bytes FolderRecord(const std::string& name, std::uint8_t seed) { return Record(name, true, 100 + seed, 2048, DateOf(seed)); }
Bytes Self(std::uint8_t seed) { return Record(std::string(1, '\0'), true, 50, 2048, DateOf(seed)); }
Bytes Parent(std::uint8_t seed) { return Record("\x01", true, 20, 2048, DateOf(seed)); }

Bytes DateAt(const Bytes& image, std::size_t areaIndex) {
  return Bytes(image.begin() + static_cast<std::ptrdiff_t>(kRoot + areaIndex + 18), image.begin() + static_cast<std::ptrdiff_t>(kRoot + areaIndex + 25));
}

class DiscgraftHandImages : public ::testing::Test {
 protected:
  std::string List(const std::string& text) {
    WriteText(folder / "list.txt", text);
    return folder / "list.txt";
  }
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& message : ui.messages) texts.push_back(message.text);
    return texts;
  }
  testing_support::TempFolder folder;
  std::string source = folder / "source.iso", dest = folder / "dest.iso";
  testing_support::RecordingJobUi ui;
};

TEST_F(DiscgraftHandImages, RootIsTheFirstSectorFrom20To40ThatBeginsWith2200) {
  struct Case {
    const char* what;
    std::vector<std::size_t> recordSectors;  // sectors that begin with 22 00
    std::size_t length;
    std::optional<std::int32_t> root;
  } cases[] = {
      {"sector 20", {20, 23}, 100 * 2048, 20 * 2048},
      {"sector 40, the last one looked at", {40}, 100 * 2048, 40 * 2048},
      {"sector 41 only", {41}, 100 * 2048, std::nullopt},
      {"root before sector 20: the next directory from 20 on", {18, 21, 22}, 100 * 2048, 21 * 2048},
      {"no directory at all", {}, 100 * 2048, std::nullopt},
      {"22 in the last byte of the image, 00 past its end", {}, 20 * 2048 + 1, std::nullopt},
      {"an empty image", {}, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    Bytes image(c.length, 0);
    std::fill(image.begin(), image.end(), 0x5A);
    for (std::size_t sector : c.recordSectors) Put(image, sector * 2048, {0x22, 0x00});
    if (c.length == 20 * 2048 + 1) image.back() = 0x22;
    Put(image, 19 * 2048, {0x22, 0x01});  // 22 not followed by 00 is no root
    if (c.length == 0) image.clear();
    WriteFile(dest, image);
    BinaryFile file(dest, BinaryFile::Mode::Read);
    EXPECT_EQ(discgraft::FindRootDirectory(file), c.root) << c.what;
  }
}

TEST_F(DiscgraftHandImages, DirectoryAreaEndsAtAZeroPieceTheLimitOrTheEndOfTheImage) {
  struct Case {
    const char* what;
    std::size_t pieces;         // pieces from the root with a non-zero byte
    std::size_t zeroPiece;      // this one stays all zero (or none)
    std::size_t trailingBytes;  // the image ends this far into the last piece (0: on its end)
    std::int32_t size;
  } cases[] = {
      {"a zero piece inside the area", 5, 2, 0, 2 * 4096},
      {"the image ends mid-piece", 3, 99, 100, 3 * 4096},
      {"150 pieces exactly", 150, 999, 0, 614400},
      {"more than 150 pieces", 160, 999, 0, 614400},
      {"the first piece is zero", 3, 0, 0, 0},
  };
  for (const auto& c : cases) {
    Bytes image(kRoot + c.pieces * 4096, 0);
    for (std::size_t piece = 0; piece < c.pieces; ++piece) {
      if (piece != c.zeroPiece) image[kRoot + piece * 4096 + 4095] = 1;
    }
    if (c.trailingBytes) {
      image.resize(image.size() - 4096 + c.trailingBytes);
      image.back() = 1;
    }
    WriteFile(dest, image);
    BinaryFile file(dest, BinaryFile::Mode::Read);
    const auto area = discgraft::ReadDirectoryArea(file, static_cast<std::int32_t>(kRoot));
    EXPECT_EQ(area.Size(), c.size) << c.what;
    Bytes expected(image.begin() + static_cast<std::ptrdiff_t>(kRoot), image.begin() + static_cast<std::ptrdiff_t>(std::min(image.size(), kRoot + c.size)));
    expected.resize(static_cast<std::size_t>(c.size), 0);
    EXPECT_EQ(area.Bytes(), expected) << c.what;
  }
}

TEST_F(DiscgraftHandImages, RecordsBehindAZeroPieceOrPastTheLimitAreNotFound) {
  // Every piece of 4096 bytes gets a non-zero byte, but for the one left zero.
  auto filled = [](Bytes image, std::size_t pieces, std::optional<std::size_t> zeroPiece) {
    image.resize(std::max(image.size(), kRoot + pieces * 4096));
    for (std::size_t piece = 1; piece < pieces; ++piece) image[kRoot + piece * 4096 + 2000] = 1;
    if (zeroPiece) std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(kRoot + *zeroPiece * 4096), 4096, 0);
    return image;
  };
  auto records = [](std::uint8_t seed) {
    return std::vector<Placed>{{100, FileRecord("FIRST.BIN", seed)},
                               {8192 + 100, FileRecord("BEHIND.BIN", seed + 1)},
                               {614400 - 100, FileRecord("INSIDE.BIN", seed + 2)},
                               {614400 + 100, FileRecord("BEYOND.BIN", seed + 3)}};
  };
  const auto list = List("FIRST.BIN\r\nBEHIND.BIN\r\nINSIDE.BIN\r\nBEYOND.BIN\r\n");
  WriteFile(source, filled(HandImage(1, records(1)), 152, std::nullopt));

  // Piece 2 of the destination (area bytes 8192-12287) is all zero: the area ends there.
  const Bytes cut = filled(HandImage(9, records(11)), 152, 2);
  WriteFile(dest, cut);
  ASSERT_EQ(discgraft::PatchFileDates(list, source, dest, ui), JobEnd::Finished);
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"No entry for BEHIND.BIN found!", "No entry for INSIDE.BIN found!",
                                                      "No entry for BEYOND.BIN found!"}));
  Bytes expected = cut;
  Put(expected, kRoot + 100 + 18, DateOf(1));
  EXPECT_EQ(ReadFile(dest), expected);

  // Without it, everything inside the first 614400 bytes is found and nothing beyond.
  WriteFile(dest, filled(HandImage(9, records(11)), 152, std::nullopt));
  ui.messages.clear();
  ASSERT_EQ(discgraft::PatchFileDates(list, source, dest, ui), JobEnd::Finished);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"No entry for BEYOND.BIN found!"});
  const Bytes patched = ReadFile(dest);
  EXPECT_EQ(DateAt(patched, 8192 + 100), DateOf(2));
  EXPECT_EQ(DateAt(patched, 614400 - 100), DateOf(3));
  EXPECT_EQ(DateAt(patched, 614400 + 100), DateOf(14));
}

TEST_F(DiscgraftHandImages, ConsecutiveRepeatsReachTheNextRecordAndRestartAfterAMiss) {
  // Two records of A.BIN in the source, three in the destination.
  WriteFile(source, HandImage(1, {{100, FileRecord("A.BIN", 1)}, {200, FileRecord("A.BIN", 2)}}));
  WriteFile(dest, HandImage(9, {{100, FileRecord("A.BIN", 11)}, {200, FileRecord("A.BIN", 12)}, {300, FileRecord("A.BIN", 13)}}));
  // 1: first to first. 2: second to second. 3: no third in the source. 4: the source starts
  // again (its last search missed) but the destination has nothing after its third. 5: the
  // source goes on to its second, the destination starts again at its first.
  ASSERT_EQ(discgraft::PatchFileDates(List("A.BIN\r\nA.BIN\r\nA.BIN\r\nA.BIN\r\nA.BIN\r\n"), source, dest, ui), JobEnd::Finished);
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"No entry for A.BIN found!", "No entry for A.BIN found!"}));
  const Bytes patched = ReadFile(dest);
  EXPECT_EQ(DateAt(patched, 100), DateOf(2));
  EXPECT_EQ(DateAt(patched, 200), DateOf(2));
  EXPECT_EQ(DateAt(patched, 300), DateOf(13));
}

TEST_F(DiscgraftHandImages, FolderWalkStopsAtTheFirstRecordMissingFromEitherImage) {
  // The source's DIR1 directory has no "." record; its ".." record is there. The walk copies
  // the root's pair, misses DIR1's "." and writes nothing more.
  const std::size_t dir1 = 2048;
  WriteFile(source, HandImage(1, {{68, FolderRecord("DIR1", 2)}, {dir1 + 34, Parent(4)}}));
  WriteFile(dest, HandImage(9, {{68, FolderRecord("DIR1", 12)}, {dir1, Self(13)}, {dir1 + 34, Parent(14)}}));
  ASSERT_EQ(discgraft::PatchFolderDates(List("DIR1\r\n"), source, dest, ui), JobEnd::Finished);
  EXPECT_TRUE(ui.messages.empty());
  const Bytes patched = ReadFile(dest);
  EXPECT_EQ(DateAt(patched, 0), DateOf(1));
  EXPECT_EQ(DateAt(patched, 34), DateOf(1));
  EXPECT_EQ(DateAt(patched, 68), DateOf(2));
  EXPECT_EQ(DateAt(patched, dir1), DateOf(13));
  EXPECT_EQ(DateAt(patched, dir1 + 34), DateOf(14));
}

TEST_F(DiscgraftHandImages, FolderWalkCountOverflowsPast16382Folders) {
  WriteFile(source, HandImage(1, {}));
  WriteFile(dest, HandImage(9, {}));
  std::string lines;
  for (int i = 0; i < 16382; ++i) lines += "X\r\n";
  EXPECT_EQ(discgraft::PatchFolderDates(List(lines), source, dest, ui), JobEnd::Finished);
  EXPECT_EQ(ui.messages.size(), 16382u);
  EXPECT_EQ(DateAt(ReadFile(dest), 0), DateOf(1));
  EXPECT_EQ(ThrownErrorNumber([&] { (void)discgraft::PatchFolderDates(List(lines + "X\r\n"), source, dest, ui); }), platform::ErrorNumber::Overflow);
}

TEST_F(DiscgraftHandImages, ExtentsIgnoreANameMatchedInsideTheFirst33Bytes) {
  // The root's extent location is 0x4241, so "AB" first occurs at area index 2, inside the
  // root's own record; the real AB and AC records lie further on.
  Bytes image = HandImage(1, {{68, FileRecord("AB", 1)}, {120, FileRecord("AC", 2)}});
  Put(image, kRoot + 2, {0x41, 0x42});
  WriteFile(dest, image);
  ASSERT_EQ(discgraft::PatchExtents(List("AB\r\nAC\r\n"), dest, "1", "C", ui), JobEnd::Finished);
  ASSERT_EQ(discgraft::PatchExtents(List("AC\r\n"), dest, "1", "B", ui), JobEnd::Finished);
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"No entry for AC found!", "No entry for AB found!"}));
  EXPECT_EQ(ReadFile(dest), image);
}

TEST_F(DiscgraftHandImages, ExtentsTakeAnIdentifierAtIndex33) {
  // "AB" at area index 33 is read as the identifier of a record at the area's first byte (the
  // root's own): its bytes 2-17 go to the AC record.
  Bytes image = HandImage(1, {{120, FileRecord("AC", 2)}});
  Put(image, kRoot + 33, {'A', 'B'});
  WriteFile(dest, image);
  ASSERT_EQ(discgraft::PatchExtents(List("AB\r\n"), dest, "1", "C", ui), JobEnd::Finished);
  EXPECT_TRUE(ui.messages.empty());
  Bytes moved = image;
  std::copy_n(image.begin() + kRoot + 2, 16, moved.begin() + kRoot + 120 + 2);
  EXPECT_EQ(ReadFile(dest), moved);
}

TEST_F(DiscgraftHandImages, DatesNeverWriteInFrontOfTheDirectoryArea) {
  // The destination's root record holds the bytes of X.BIN's file key at area index 2, where no
  // record can start: its date would lie 5 bytes in front of the area. It counts as not found.
  WriteFile(source, HandImage(1, {{68, FileRecord("X.BIN", 2)}}));
  Bytes image = HandImage(9, {{68, FileRecord("X.BIN", 12)}});
  Put(image, kRoot - 8, Bytes(8, 0xEE));
  Put(image, kRoot + 2, {0, 0, 0, 1, 0, 0, 1, 7, 'X', '.', 'B', 'I', 'N', ';', '1'});
  WriteFile(dest, image);
  ASSERT_EQ(discgraft::PatchFileDates(List("X.BIN\r\n"), source, dest, ui), JobEnd::Finished);
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"No entry for X.BIN found!"}));
  EXPECT_EQ(ReadFile(dest), image);
}

TEST_F(DiscgraftHandImages, DatesNeverWriteOverTheRootsOwnRecord) {
  // A key at area index 7 to 24 would put its record's start in front of the area and its
  // "date" inside the root's own "." record, which fills indexes 0 to 33: such a match counts as
  // not found.
  WriteFile(source, HandImage(1, {{68, FileRecord("X.BIN", 2)}, {100, FolderRecord("D", 3)}}));
  for (const std::size_t at : {7u, 12u, 16u, 24u}) {
    ui.messages.clear();
    Bytes image = HandImage(9, {{68, FileRecord("X.BIN", 12)}});
    Put(image, kRoot + at, {0, 0, 0, 1, 0, 0, 1, 7, 'X', '.', 'B', 'I', 'N'});
    WriteFile(dest, image);
    ASSERT_EQ(discgraft::PatchFileDates(List("X.BIN\r\n"), source, dest, ui), JobEnd::Finished);
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"No entry for X.BIN found!"})) << at;
    EXPECT_EQ(ReadFile(dest), image) << at;
  }
  for (const std::size_t at : {7u, 12u, 16u}) {  // a folder key there leaves the root's own key at 25
    ui.messages.clear();
    Bytes image = HandImage(9, {{100, FolderRecord("D", 13)}});
    Put(image, kRoot + at, {2, 0, 0, 1, 0, 0, 1, 1, 'D'});
    WriteFile(dest, image);
    ASSERT_EQ(discgraft::PatchFolderDates(List("D\r\n"), source, dest, ui), JobEnd::Finished);
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"No entry for D found!"})) << at;
    // The walk still gives the root's "." and ".." records the source's dates.
    Bytes walked = image;
    Put(walked, kRoot + 18, DateOf(1));
    Put(walked, kRoot + 34 + 18, DateOf(1));
    EXPECT_EQ(ReadFile(dest), walked) << at;
  }
}

TEST_F(DiscgraftHandImages, AKeyAtIndex25HasItsDateCopied) {
  // A key at index 25 belongs to a record at the area's first byte: the first index whose date
  // lies inside the area.
  const Bytes key{0, 0, 0, 1, 0, 0, 1, 7, 'X', '.', 'B', 'I', 'N'};
  Bytes sourceImage = HandImage(1, {});
  Put(sourceImage, kRoot + 25, key);
  WriteFile(source, sourceImage);
  Bytes image = HandImage(9, {});
  Put(image, kRoot + 25, key);
  WriteFile(dest, image);
  ASSERT_EQ(discgraft::PatchFileDates(List("X.BIN\r\n"), source, dest, ui), JobEnd::Finished);
  EXPECT_TRUE(ui.messages.empty());
  Put(image, kRoot + 18, DateOf(1));
  EXPECT_EQ(ReadFile(dest), image);
}

TEST_F(DiscgraftHandImages, VolumeSpaceSizeRoundsHalvesToEvenAndCountsTheClearedSector) {
  WriteFile(source, Bytes(40960, 0x11));
  struct Case {
    std::size_t length;
    std::uint32_t size;
  } cases[] = {
      {1048576, 662},  // 512 sectors
      {1049600, 662},  // 512.5 + 150: halves to even
      {1050624, 663},
      {1051648, 664},  // 513.5 + 150
      {10000, 169},    // clearing sector 18 makes it 19 sectors long
  };
  for (const auto& c : cases) {
    WriteFile(dest, Bytes(c.length, 0xEE));
    discgraft::PatchVolumeDescriptor(source, dest);
    const Bytes patched = ReadFile(dest);
    EXPECT_EQ(testing_support::GetLE32(patched, 32848), c.size) << c.length;
    EXPECT_EQ(Bytes(patched.begin() + 32852, patched.begin() + 32856),
              (Bytes{static_cast<std::uint8_t>(c.size >> 24), static_cast<std::uint8_t>(c.size >> 16),
                     static_cast<std::uint8_t>(c.size >> 8), static_cast<std::uint8_t>(c.size)}))
        << c.length;
  }
}

TEST_F(DiscgraftHandImages, VolumeDescCopiesItsRunsThroughTheirLastBytes) {
  // Source and destination differ in every byte, so a run copied a byte short, long or off
  // its place shows.
  Bytes sourceImage = testing_support::Pattern(40960, 5);
  for (auto& b : sourceImage) b = b == 0xEE ? 0x11 : b;
  WriteFile(source, sourceImage);
  WriteFile(dest, Bytes(1048576, 0xEE));
  discgraft::PatchVolumeDescriptor(source, dest);
  Bytes expected(1048576, 0xEE);
  for (const auto& [offset, length] : {std::pair{32776, 64}, {32942, 7}, {32958, 1858}}) {  // 32958 + 1858: the sector's end
    std::copy_n(sourceImage.begin() + offset, length, expected.begin() + offset);
  }
  std::fill_n(expected.begin() + 36864, 2048, 0);
  Put(expected, 32848, {0x96, 0x02, 0x00, 0x00, 0x00, 0x00, 0x02, 0x96});
  EXPECT_EQ(ReadFile(dest), expected);
}

TEST_F(DiscgraftHandImages, VolumeDescOfADestinationPast2GiBIsAnOverflow) {
  WriteFile(source, Bytes(40960, 0x11));
  WriteFile(dest, {});
  std::filesystem::resize_file(dest, std::uintmax_t{1} << 31);  // sparse: takes no disk space
  std::string subject;
  EXPECT_EQ(ThrownErrorNumber([&] { discgraft::PatchVolumeDescriptor(source, dest); }, &subject), platform::ErrorNumber::Overflow);
  EXPECT_EQ(subject, dest);  // the report names the destination
}

TEST_F(DiscgraftHandImages, AMissingDestinationIsAnErrorAndNeverCreated) {
  WriteFile(source, HandImage(1, {}));
  const auto list = List("A\r\n");
  const std::function<void()> runs[] = {
      [&] { (void)discgraft::PatchFileDates(list, source, dest, ui); },
      [&] { (void)discgraft::PatchFolderDates(list, source, dest, ui); },
      [&] { (void)discgraft::PatchExtents(list, dest, "", "", ui); },
      [&] { discgraft::PatchVolumeDescriptor(source, dest); },
  };
  for (const auto& run : runs) {
    EXPECT_EQ(ThrownErrorNumber([&] { run(); }), platform::ErrorNumber::FileNotFound);
    EXPECT_FALSE(std::filesystem::exists(dest));
  }
}

}  // namespace
