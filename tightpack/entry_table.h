#pragma once
// The directory table of the archive being rewritten, read from its source and written to its
// temporary file a chunk of entry headers at a time, through buffers kept for the whole run.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/binary_file.h"
#include "shared/afs/afs_layout.h"

namespace tightpack {

inline constexpr std::size_t kTableChunkEntries = 8192;  // 64 KiB of entry headers per read or write

// Where the header of entry `entry` (from 1) lies: behind the archive header and those before it.
std::int64_t EntryHeaderAt(std::int64_t entry);

// Reads the source's entry headers one after the other, from entry 1.
class EntryTableReader {
 public:
  // Starts at entry 1 of a table of `entryCount` headers.
  void Start(platform::BinaryFile& source, std::int32_t entryCount);
  // The next entry's header; none when the source ends before it. A read that fails is the
  // host's run-time error.
  std::optional<shared::afs::AfsEntryHeader> Next();
  // The entry Next gave last (from 1).
  std::int32_t Entry() const { return entry_; }
  // The header `ahead` entries after that one, where the headers read so far hold it; none
  // past them (nothing is read for it).
  std::optional<shared::afs::AfsEntryHeader> Peek(std::int32_t ahead) const;

 private:
  shared::afs::AfsEntryHeader HeaderInChunk(std::int32_t entry) const;

  platform::BinaryFile* source_ = nullptr;
  std::int32_t entryCount_ = 0;
  std::int32_t entry_ = 0;
  std::int32_t chunkFirst_ = 1;   // the entry of the chunk's first header
  std::int32_t chunkHeaders_ = 0;  // whole headers in the chunk
  std::vector<std::uint8_t> chunk_ = std::vector<std::uint8_t>(kTableChunkEntries * shared::afs::kEntryHeaderSize);
};

// Writes the new entry headers one after the other, from entry 1, a chunk at a time.
class EntryTableWriter {
 public:
  void Start(platform::BinaryFile& temporary);
  // Stores the next entry's header, writing the chunk once it is full. Finish writes what is
  // stored. Each gives the entry whose header could not be written, if one could not.
  std::optional<std::int32_t> Add(const shared::afs::AfsEntryHeader& header);
  std::optional<std::int32_t> Finish();

 private:
  std::optional<std::int32_t> WriteChunk();
  // Writes headers from entry firstEntry on; false when the write fails.
  bool Written(std::int32_t firstEntry, std::span<const std::uint8_t> headers);

  platform::BinaryFile* temporary_ = nullptr;
  std::int32_t chunkFirst_ = 1;
  std::vector<std::uint8_t> chunk_ = [] {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kTableChunkEntries * shared::afs::kEntryHeaderSize);
    return bytes;
  }();
};

}  // namespace tightpack
