/*
 * Lays out a whole AFS archive in memory: magic, entry count, a table of offset and size pairs,
 * then the entries' bytes. The other two forms only choose the offset and boundary.
 */
#include "afs_fixtures.h"

namespace testing_support {

namespace {
std::int64_t RoundUp(std::int64_t value, std::int64_t boundary) {
  return boundary > 1 ? (value + boundary - 1) / boundary * boundary : value;
}
}  // namespace

// firstOffset must be at least 8 + 8n, so that the table ends before the data and the recorded
// offsets hold.
Bytes MakeAfs(const std::vector<Bytes>& entries, std::int64_t firstOffset, std::int64_t boundary) {
  Bytes archive(static_cast<std::size_t>(firstOffset), 0);
  archive[0] = 'A';
  archive[1] = 'F';
  archive[2] = 'S';
  PutLE32(archive, 4, static_cast<std::uint32_t>(entries.size()));
  std::int64_t position = firstOffset;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    PutLE32(archive, 8 + 8 * k, static_cast<std::uint32_t>(position));
    PutLE32(archive, 12 + 8 * k, static_cast<std::uint32_t>(entries[k].size()));
    archive.insert(archive.end(), entries[k].begin(), entries[k].end());
    // Offsets are rounded from the archive's start: 5 bytes at 2048 with boundary 2048 put the
    // next entry at 4096. An empty entry takes no room, so the next one shares its offset.
    position = entries[k].empty() ? position : RoundUp(position + static_cast<std::int64_t>(entries[k].size()), boundary);
    archive.resize(static_cast<std::size_t>(position), 0);
  }
  return archive;
}

Bytes MakeCompactAfs(const std::vector<Bytes>& entries, std::int64_t boundary) {
  return MakeAfs(entries, RoundUp(8 + 8 * static_cast<std::int64_t>(entries.size()), boundary), boundary);
}

Bytes MakeStandardAfs(const std::vector<Bytes>& entries) { return MakeAfs(entries, 524288, 2048); }

}  // namespace testing_support
