/*
 * Locates the root directory of a disc image, copies the area that starts there into memory and
 * answers pattern searches over that copy. FindRootDirectory supplies the position that
 * ReadDirectoryArea takes. The resulting DirectoryImage keeps it, so Find can work in indexes and
 * FileOffset can turn an index back into a place in the file. Later writes to the file do not
 * change the copy.
 */
#include "directory_image.h"

#include <algorithm>
#include <array>
#include <functional>

#include "platform/checked_math.h"

namespace discgraft {

std::optional<std::int32_t> FindRootDirectory(platform::BinaryFile& image) {
  for (std::int32_t sector = kFirstRootSector; sector <= kLastRootSector; ++sector) {
    const std::int32_t offset = sector * kSectorSize;
    std::array<std::uint8_t, 2> start{};
    // A short read is rejected by its count before the two bytes are looked at.
    if (image.ReadSome(offset, start) == start.size() && start[0] == 0x22 && start[1] == 0x00) return offset;
  }
  return std::nullopt;
}

DirectoryImage ReadDirectoryArea(platform::BinaryFile& image, std::int32_t rootPosition) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kMaxAreaSize);
  std::array<std::uint8_t, kPieceSize> piece{};
  while (static_cast<std::int32_t>(bytes.size()) < kMaxAreaSize) {
    // With the root at 40960 and one piece kept, the next read is at 40960 + 4096 = 45056.
    const std::int32_t offset = platform::CheckedAdd(rootPosition, static_cast<std::int32_t>(bytes.size()));
    image.ReadPadded(offset, piece);
    if (std::all_of(piece.begin(), piece.end(), [](std::uint8_t b) { return b == 0; })) break;
    bytes.insert(bytes.end(), piece.begin(), piece.end());
  }
  return DirectoryImage(rootPosition, std::move(bytes));
}

std::optional<std::int32_t> DirectoryImage::Find(std::string_view pattern, std::int32_t from) const {
  // A start equal to Size() passes, but nothing is left there, so the result is none.
  if (from < 0 || from > Size()) return std::nullopt;
  const std::uint8_t* start = bytes_.data() + from;
  const std::size_t left = bytes_.size() - static_cast<std::size_t>(from);
  if (pattern.empty()) return from < Size() ? std::optional<std::int32_t>(from) : std::nullopt;
  // Boyer-Moore-Horspool skips ahead by the key's last byte, which is part of a name: few of
  // the area's bytes are looked at, whatever zeros the key begins with.
  const auto* key = reinterpret_cast<const std::uint8_t*>(pattern.data());
  const auto* end = start + left;
  const auto* hit = std::search(start, end, std::boyer_moore_horspool_searcher(key, key + pattern.size()));
  if (hit == end) return std::nullopt;
  return static_cast<std::int32_t>(hit - bytes_.data());
}

std::int32_t DirectoryImage::FileOffset(std::int32_t index) const { return platform::CheckedAdd(rootPosition_, index); }

}  // namespace discgraft
