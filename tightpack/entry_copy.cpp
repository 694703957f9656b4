#include "entry_copy.h"

#include <algorithm>
#include <cstring>

#include "platform/runtime_error.h"

namespace tightpack {

namespace {

using Failure = platform::CopyOutcome::Failure;
using shared::afs::AfsEntryHeader;

constexpr std::int64_t kBoundary = shared::afs::kStandardBoundary;
// Written-out ranges start and end on pages, this far behind the last write, this long at least.
constexpr std::int64_t kPage = 4096;
constexpr std::int64_t kWriteBehindLag = std::int64_t{4} << 20;
constexpr std::int64_t kWriteBehindStep = std::int64_t{8} << 20;

// Where the next entry starts in the new layout behind one that ends at `end`.
std::int64_t NextStart(std::int64_t end) { return (end + kBoundary - 1) / kBoundary * kBoundary; }

// Walks the group that starts with `first` at `targetOffset`: the entries after it in the
// table whose data lie as far from first's in the source as in the new layout, as long as the
// group's data fit in the buffer (entries of length 0 take no room and always belong).
// `visit(member, start, end)` gets each member with data (from 0) and where its data go in the
// new layout; returns the number of members.
template <typename Visit>
std::int32_t WalkGroup(const AfsEntryHeader& first, std::int64_t targetOffset, const EntryTableReader& table, Visit visit) {
  const std::int64_t shift = first.offset - targetOffset;
  std::int64_t end = targetOffset + first.length;
  visit(0, targetOffset, end);
  std::int32_t members = 1;
  for (;; ++members) {
    const auto next = table.Peek(members);
    if (!next) break;
    if (next->length == 0) continue;
    const std::int64_t start = NextStart(end);
    if (next->offset - start != shift || start + next->length - targetOffset > static_cast<std::int64_t>(kCopyBufferSize)) break;
    end = start + next->length;
    visit(members, start, end);
  }
  return members;
}

}  // namespace

void EntryCopier::Start(platform::BinaryFile& source, platform::BinaryFile& target) {
  source_ = &source;
  target_ = &target;
  writingOutFrom_ = 0;
}

EntryCopier::GroupCopy EntryCopier::CopyGroup(const AfsEntryHeader& entry, std::int32_t targetOffset, const EntryTableReader& table) {
  GroupCopy group;
  if (entry.length == 0) return group;
  std::int64_t groupEnd = targetOffset;
  group.members = WalkGroup(entry, targetOffset, table, [&](std::int32_t, std::int64_t, std::int64_t end) { groupEnd = end; });
  const auto bytes = static_cast<std::size_t>(groupEnd - targetOffset);
  std::size_t got = 0;
  if (!Read(entry.offset, bytes, got)) {
    // A read that fails stops the run at the member it fails on, as its own read shows (the
    // first, when none fails on its own).
    const std::int64_t shift = entry.offset - targetOffset;
    bool found = false;
    WalkGroup(entry, targetOffset, table, [&](std::int32_t member, std::int64_t start, std::int64_t end) {
      std::size_t memberGot = 0;
      if (!found && !Read(start + shift, static_cast<std::size_t>(end - start), memberGot)) {
        group.failedMember = member;
        found = true;
      }
    });
    group.failure = Failure::Read;
    return group;
  }
  if (got < bytes) {
    group.failure = Failure::SourceEnded;
    return group;
  }
  // What lies between the members in the source is no entry's data: zeros, as the padding.
  std::int64_t zerosFrom = targetOffset;
  WalkGroup(entry, targetOffset, table, [&](std::int32_t, std::int64_t start, std::int64_t end) {
    std::memset(buffer_.get() + (zerosFrom - targetOffset), 0, static_cast<std::size_t>(start - zerosFrom));
    zerosFrom = end;
  });
  if (!Write(targetOffset, std::span(buffer_.get(), bytes))) group.failure = Failure::Write;
  return group;
}

Failure EntryCopier::CopyAlone(const AfsEntryHeader& entry, std::int32_t targetOffset) {
  for (std::int64_t done = 0; done < entry.length;) {
    const auto piece = static_cast<std::size_t>(std::min<std::int64_t>(entry.length - done, kCopyBufferSize));
    std::size_t got = 0;
    if (!Read(entry.offset + done, piece, got)) return Failure::Read;
    if (got < piece) return Failure::SourceEnded;
    if (!Write(targetOffset + done, std::span(buffer_.get(), piece))) return Failure::Write;
    done += static_cast<std::int64_t>(piece);
  }
  return Failure::None;
}

bool EntryCopier::Read(std::int64_t offset, std::size_t count, std::size_t& got) {
  got = 0;
  try {
    got = source_->ReadSome(offset, std::span(buffer_.get(), count));
    return true;
  } catch (const platform::RuntimeError&) {
    return false;
  }
}

bool EntryCopier::Write(std::int64_t targetOffset, std::span<const std::uint8_t> bytes) {
  try {
    target_->Write(targetOffset, bytes);
  } catch (const platform::RuntimeError&) {
    return false;
  }
  WriteBehind(targetOffset + static_cast<std::int64_t>(bytes.size()));
  return true;
}

void EntryCopier::WriteBehind(std::int64_t writtenTo) {
  const std::int64_t upTo = (writtenTo - kWriteBehindLag) / kPage * kPage;
  if (upTo - writingOutFrom_ < kWriteBehindStep) return;
  target_->StartWritingOut(writingOutFrom_, upTo - writingOutFrom_);
  writingOutFrom_ = upTo;
}

}  // namespace tightpack
