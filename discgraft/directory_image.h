#pragma once
// The directory area of an ISO 9660 image held in memory. Records are never found by walking
// the tree: the area from the root directory on is copied once and searched for byte patterns
// made from the names; a match's index tells where the record lies in the image file.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/binary_file.h"

namespace discgraft {

inline constexpr std::int32_t kSectorSize = 2048;
// The root search looks at the first two bytes of these sectors, in this order.
inline constexpr std::int32_t kFirstRootSector = 20;
inline constexpr std::int32_t kLastRootSector = 40;
// The area is copied in pieces of two sectors, up to 300 sectors.
inline constexpr std::int32_t kPieceSize = 4096;
inline constexpr std::int32_t kMaxAreaSize = 614400;

// The offset of the first sector from 20 to 40 that begins with 22 00 (a 34-byte record
// without extended attributes: the "." record that opens every directory), or none. Bytes
// past the end of the image never match.
std::optional<std::int32_t> FindRootDirectory(platform::BinaryFile& image);

class DirectoryImage {
 public:
  DirectoryImage(std::int32_t rootPosition, std::vector<std::uint8_t> bytes)
      : rootPosition_(rootPosition), bytes_(std::move(bytes)) {}

  std::int32_t Size() const { return static_cast<std::int32_t>(bytes_.size()); }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

  // Index of the first occurrence of pattern at or after `from`, or none. An empty pattern is
  // found at `from` itself when that lies inside the area.
  std::optional<std::int32_t> Find(std::string_view pattern, std::int32_t from = 0) const;

  // The image file offset of an index: root position + index (a 32-bit position).
  std::int32_t FileOffset(std::int32_t index) const;

 private:
  std::int32_t rootPosition_;
  std::vector<std::uint8_t> bytes_;
};

// Copies the image from the root position on in 4096-byte pieces: an all-zero piece ends the
// copy and is not kept, and the copy stops once it holds 614400 bytes. Bytes past the end of
// the file read as zeros, so a short image ends the copy too.
DirectoryImage ReadDirectoryArea(platform::BinaryFile& image, std::int32_t rootPosition);

}  // namespace discgraft
