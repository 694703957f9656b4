/*
 * Moves an archive's entry headers between file and memory in chunks, so that callers handle one
 * header at a time. Reader and writer each track the entry their chunk starts with and turn entry
 * numbers, counted from 1, into file offsets through EntryHeaderAt. Start must come before
 * anything else for each archive, and the writer needs Finish after the last Add, or a partly
 * filled chunk is never written.
 */
#include "entry_table.h"

#include <algorithm>

#include "platform/runtime_error.h"

namespace tightpack {

namespace {

using shared::afs::AfsEntryHeader;
constexpr auto kEntryBytes = static_cast<std::size_t>(shared::afs::kEntryHeaderSize);

}  // namespace

std::int64_t EntryHeaderAt(std::int64_t entry) {
  return shared::afs::kHeaderSize + shared::afs::kEntryHeaderSize * (entry - 1);
}

// An empty chunk starting at entry 1 makes the first Next read from the file.
void EntryTableReader::Start(platform::BinaryFile& source, std::int32_t entryCount) {
  source_ = &source;
  entryCount_ = entryCount;
  entry_ = 0;
  chunkFirst_ = 1;
  chunkHeaders_ = 0;
}

std::optional<AfsEntryHeader> EntryTableReader::Next() {
  const std::int32_t entry = entry_ + 1;
  if (entry >= chunkFirst_ + chunkHeaders_) {
    // The last chunk is cut to the table: with 10000 entries, the read at entry 8193 wants 10000 -
    // 8193 + 1 = 1808 headers.
    const auto wanted = std::min<std::int64_t>(kTableChunkEntries, std::int64_t{entryCount_} - entry + 1);
    const std::size_t got = source_->ReadSome(EntryHeaderAt(entry), std::span(chunk_.data(), static_cast<std::size_t>(wanted) * kEntryBytes));
    chunkFirst_ = entry;
    // A header cut off by the source's end is dropped by the division. With none whole, entry_
    // stays at the last header given.
    chunkHeaders_ = static_cast<std::int32_t>(got / kEntryBytes);
    if (chunkHeaders_ == 0) return std::nullopt;
  }
  entry_ = entry;
  return HeaderInChunk(entry);
}

// None can also mean the end of the chunk, not of the table.
std::optional<AfsEntryHeader> EntryTableReader::Peek(std::int32_t ahead) const {
  const std::int64_t entry = std::int64_t{entry_} + ahead;
  if (entry < chunkFirst_ || entry >= std::int64_t{chunkFirst_} + chunkHeaders_) return std::nullopt;
  return HeaderInChunk(static_cast<std::int32_t>(entry));
}

AfsEntryHeader EntryTableReader::HeaderInChunk(std::int32_t entry) const {
  const std::size_t at = kEntryBytes * static_cast<std::size_t>(entry - chunkFirst_);
  return AfsEntryHeader::Decode(std::span<const std::uint8_t, kEntryBytes>(chunk_.data() + at, kEntryBytes));
}

void EntryTableWriter::Start(platform::BinaryFile& temporary) {
  temporary_ = &temporary;
  chunkFirst_ = 1;
  chunk_.clear();
}

// The entry returned may be an earlier one than the header just added, since the whole chunk is
// written here.
std::optional<std::int32_t> EntryTableWriter::Add(const AfsEntryHeader& header) {
  const auto bytes = header.Encode();
  chunk_.insert(chunk_.end(), bytes.begin(), bytes.end());
  if (chunk_.size() < kTableChunkEntries * kEntryBytes) return std::nullopt;
  return WriteChunk();
}

std::optional<std::int32_t> EntryTableWriter::Finish() {
  if (chunk_.empty()) return std::nullopt;
  return WriteChunk();
}

bool EntryTableWriter::Written(std::int32_t firstEntry, std::span<const std::uint8_t> headers) {
  try {
    temporary_->Write(EntryHeaderAt(firstEntry), headers);
    return true;
  } catch (const platform::RuntimeError&) {
    return false;
  }
}

std::optional<std::int32_t> EntryTableWriter::WriteChunk() {
  // When the chunk does not go in one write, header by header, to find the one that does not fit.
  if (!Written(chunkFirst_, chunk_)) {
    for (std::size_t at = 0; at < chunk_.size(); at += kEntryBytes) {
      // With 8-byte headers and a chunk starting at entry 8193, byte 16 belongs to entry 8195.
      const auto entry = static_cast<std::int32_t>(chunkFirst_ + static_cast<std::int32_t>(at / kEntryBytes));
      if (!Written(entry, std::span(chunk_).subspan(at, kEntryBytes))) return entry;
    }
  }
  chunkFirst_ += static_cast<std::int32_t>(chunk_.size() / kEntryBytes);
  chunk_.clear();
  return std::nullopt;
}

}  // namespace tightpack
