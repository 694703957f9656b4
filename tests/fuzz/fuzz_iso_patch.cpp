// The ISO directory patcher on a fuzzed source and destination pair, in each of its four modes.
// Whatever the images and the list hold, a mode changes no byte of the destination outside the
// ranges it names: the directory area for the record modes, the descriptor fields and sector 18
// for "Volume Desc"; and an image without a root directory is left untouched.
#include <algorithm>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "patch_jobs.h"
#include "platform/runtime_error.h"

namespace {

constexpr std::size_t kImageStart = 32768;  // the fuzzed bytes start at sector 16
constexpr std::size_t kSector = 2048;

FuzzBytes Image(const FuzzBytes& tail) {
  FuzzBytes image(kImageStart, 0);
  image.insert(image.end(), tail.begin(), tail.end());
  return image;
}

std::uint8_t At(const FuzzBytes& bytes, std::size_t i) { return i < bytes.size() ? bytes[i] : 0; }

// The root search and the area copy, restated: the first sector from 20 to 40 that starts with
// 22 00, then 4096-byte pieces up to an all-zero one or 614400 bytes.
std::optional<std::pair<std::size_t, std::size_t>> DirectoryArea(const FuzzBytes& image) {
  for (std::size_t sector = 20; sector <= 40; ++sector) {
    const std::size_t at = sector * kSector;
    if (at + 1 < image.size() && image[at] == 0x22 && image[at + 1] == 0x00) {
      std::size_t length = 0;
      while (length < 614400) {
        bool zero = true;
        for (std::size_t i = 0; i < 4096 && zero; ++i) zero = At(image, at + length + i) == 0;
        if (zero) break;
        length += 4096;
      }
      return std::make_pair(at, length);
    }
  }
  return std::nullopt;
}

bool InVolumeFields(std::size_t i) {
  return (i >= 32776 && i < 32840) || (i >= 32848 && i < 32856) || (i >= 32942 && i < 32949) || (i >= 32958 && i < 34816) ||
         (i >= 36864 && i < 38912);
}

FuzzBytes Seed(std::uint8_t mode, const std::string& list, const FuzzBytes& source, const FuzzBytes& dest) {
  FuzzBytes seed{mode};
  const FuzzBytes joined = fuzzing::JoinTwo(FuzzBytes(list.begin(), list.end()), fuzzing::JoinTwo(source, dest));
  seed.insert(seed.end(), joined.begin(), joined.end());
  return seed;
}

// A small directory area at sector 20 (fuzzed offset 8192): ".", "..", MUSIC.ADX;1, MUSIC.SFA;1, DIR.
FuzzBytes SeedImage(std::uint8_t date) {
  FuzzBytes tail(8192 + 4096, 0);
  auto record = [&](std::size_t at, const std::string& id, bool folder, std::uint8_t extent) {
    const std::size_t length = 33 + id.size() + (id.size() % 2 == 0 ? 1 : 0);
    FuzzBytes r(length, 0);
    r[0] = static_cast<std::uint8_t>(length);
    r[2] = r[9] = extent;
    r[10] = r[17] = 0x10;
    for (int i = 0; i < 7; ++i) r[18 + i] = static_cast<std::uint8_t>(date + i);
    r[25] = folder ? 2 : 0;
    r[28] = r[31] = 1;
    r[32] = static_cast<std::uint8_t>(id.size());
    std::copy(id.begin(), id.end(), r.begin() + 33);
    std::copy(r.begin(), r.end(), tail.begin() + static_cast<std::ptrdiff_t>(8192 + at));
  };
  record(0, std::string(1, '\0'), true, 20);
  record(34, "\x01", true, 20);
  record(68, "MUSIC.ADX;1", false, 30);
  record(114, "MUSIC.SFA;1", false, 31);
  record(160, "DIR", true, 21);
  for (std::size_t i = 0; i < 2048; ++i) tail[i] = static_cast<std::uint8_t>(i * 7 + date);  // a descriptor to copy
  return tail;
}

}  // namespace

std::vector<FuzzBytes> BenchkitFuzzSeeds() {
  const FuzzBytes source = SeedImage(1), dest = SeedImage(50);
  return {Seed(0, "MUSIC.ADX\r\n", dest, dest), Seed(1, "MUSIC.ADX\r\nMUSIC.ADX\r\nNONE\r\n", source, dest),
          Seed(2, "DIR\r\n", source, dest), Seed(3, "", source, dest), Seed(0x30, "MUSIC.ADX\r\n", dest, dest)};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int mode = data[0] % 4;
  const std::string trim(1, static_cast<char>('0' + (data[0] >> 4) % 10));
  const auto [listBytes, images] = fuzzing::SplitInTwo(data + 1, size - 1);
  const auto [sourceTail, destTail] = fuzzing::SplitInTwo(images.data(), images.size());
  const FuzzBytes source = Image(sourceTail), dest = Image(destTail);

  fuzzing::ClearWorkFolder();
  fuzzing::WriteFile("list.txt", listBytes.data(), listBytes.size());
  fuzzing::WriteFile("source.iso", source.data(), source.size());
  fuzzing::WriteFile("dest.iso", dest.data(), dest.size());

  fuzzing::QuietUi ui;
  discgraft::JobEnd end = discgraft::JobEnd::Finished;
  try {
    switch (mode) {
      case 0: end = discgraft::PatchExtents("list.txt", "dest.iso", trim, "SFA", ui); break;
      case 1: end = discgraft::PatchFileDates("list.txt", "source.iso", "dest.iso", ui); break;
      case 2: end = discgraft::PatchFolderDates("list.txt", "source.iso", "dest.iso", ui); break;
      default: discgraft::PatchVolumeDescriptor("source.iso", "dest.iso"); break;
    }
  } catch (const platform::RuntimeError& error) {
    // A trim count longer than a name, a walk count past 16 bits.
    fuzzing::Require(error.Number() == platform::ErrorNumber::InvalidArgument || error.Number() == platform::ErrorNumber::Overflow,
                     "only the named failures");
  }

  const FuzzBytes after = fuzzing::ReadFile(fuzzing::WorkFolder() / "dest.iso");
  if (end == discgraft::JobEnd::EndTool) {
    fuzzing::Require(after == dest, "an image without a root is left untouched");
    return 0;
  }
  const auto area = DirectoryArea(dest);
  if (mode != 3) fuzzing::Require(after.size() == dest.size(), "the record modes keep the length");
  for (std::size_t i = 0; i < std::max(after.size(), dest.size()); ++i) {
    if (At(after, i) == At(dest, i)) continue;
    const bool allowed = mode == 3 ? InVolumeFields(i) : (area && i >= area->first && i < area->first + area->second);
    if (!allowed) fuzzing::PropertyFailed("byte " + std::to_string(i) + " changed outside the mode's ranges");
  }
  return 0;
}
