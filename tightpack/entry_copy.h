#pragma once
// Copies the entries' data from the archive to its temporary file through one buffer kept for
// the whole run. Entries that lie back to back in both layouts (the same distance apart in the
// source as in the new layout, as in every archive laid out with the 2048-byte boundary) are
// copied as a group, as many as the buffer holds: one read, the bytes between them (the
// source's padding) made zeros, one write. The new layout's offsets lie 2048 bytes off the
// source's pages as often as not, which slows the kernel's own copy by a third on ext4, and
// small writes one per entry cost more than the copy. What has been written is sent on to the
// disk while the copy goes on (StartWritingOut), so the flush of the new archive has little
// left to wait for.

#include <cstdint>
#include <memory>
#include <span>

#include "entry_table.h"
#include "platform/binary_file.h"
#include "platform/file_copy.h"
#include "shared/afs/afs_layout.h"

namespace tightpack {

inline constexpr std::size_t kCopyBufferSize = std::size_t{1} << 20;

class EntryCopier {
 public:
  EntryCopier() : buffer_(std::make_unique_for_overwrite<std::uint8_t[]>(kCopyBufferSize)) {}

  void Start(platform::BinaryFile& source, platform::BinaryFile& target);

  // Whether an entry is copied with a group: one larger than the buffer is copied alone.
  static bool Groups(const shared::afs::AfsEntryHeader& entry) { return static_cast<std::size_t>(entry.length) <= kCopyBufferSize; }

  // What became of a group: `members` entries from the first on.
  struct GroupCopy {
    std::int32_t members = 1;
    // None: all were copied. Read: the read failed, and the group's member `failedMember`
    // (from 0) is the first whose data cannot be read: copy those before it alone and stop
    // there. SourceEnded or Write: copy the members alone, which names the one that fails.
    platform::CopyOutcome::Failure failure = platform::CopyOutcome::Failure::None;
    std::int32_t failedMember = 0;
  };
  // Copies the entry `table` gave last, to `targetOffset`, with the entries after it in
  // `table` that form a group with it.
  GroupCopy CopyGroup(const shared::afs::AfsEntryHeader& entry, std::int32_t targetOffset, const EntryTableReader& table);

  // One entry's data, whole, or the failure that stopped it: the source ended before its end
  // (SourceEnded), it could not be read (Read) or written (Write).
  platform::CopyOutcome::Failure CopyAlone(const shared::afs::AfsEntryHeader& entry, std::int32_t targetOffset);

 private:
  // The source's bytes at `offset` into the buffer's first bytes; false when the read fails.
  bool Read(std::int64_t offset, std::size_t count, std::size_t& got);
  // Bytes of the buffer to the target; false when the write fails.
  bool Write(std::int64_t targetOffset, std::span<const std::uint8_t> bytes);
  // Starts writing out the target's whole pages up to a little before `writtenTo`: never the
  // page the next write still fills, which would have to wait for it.
  void WriteBehind(std::int64_t writtenTo);

  std::unique_ptr<std::uint8_t[]> buffer_;
  platform::BinaryFile* source_ = nullptr;
  platform::BinaryFile* target_ = nullptr;
  std::int64_t writingOutFrom_ = 0;  // where the target's bytes not yet sent on begin
};

}  // namespace tightpack
