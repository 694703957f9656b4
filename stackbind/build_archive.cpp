#include "build_archive.h"

#include <algorithm>
#include <vector>

#include "platform/checked_math.h"
#include "platform/error_subject.h"
#include "platform/file_copy.h"
#include "platform/file_identity.h"
#include "platform/file_ops.h"
#include "platform/listing.h"
#include "platform/paths.h"
#include "platform/runtime_error.h"
#include "shared/afs/afs_layout.h"
#include "shared/text/number_text.h"
#include "shared/text/path_text.h"
#include "shared/text/text_items.h"

namespace stackbind {

namespace {

using platform::CheckedAdd;
using shared::afs::RoundUpToBoundary;

struct Entry {
  std::string name;
  std::int32_t length = 0;
  std::int32_t offset = 0;
};

std::vector<Entry> ReadList(const std::string& listName) {
  auto reader = shared::TextItemReader::FromFile(listName);
  std::vector<Entry> entries;
  while (!reader.AtEnd()) {
    std::string item = reader.Next();
    if (entries.size() >= static_cast<std::size_t>(shared::afs::kMaxEntries)) {
      throw platform::RuntimeError(platform::ErrorNumber::SubscriptOutOfRange, listName + ": more than 65535 names");
    }
    if (item.empty()) throw platform::RuntimeError(platform::ErrorNumber::BadFileNameOrNumber, listName + ": empty name");
    const auto length = platform::NamingSubject(item, [&] { return platform::CheckedNarrow<std::int32_t>(platform::FileLength(item)); });
    entries.push_back({std::move(item), length, 0});
  }
  return entries;
}

// Gives each entry its offset and returns where the archive ends, before anything is written.
std::int32_t LayOut(std::vector<Entry>& entries, std::int32_t first, std::int32_t boundary) {
  std::int32_t position = first;
  for (auto& entry : entries) {
    entry.offset = position;
    if (entry.length > 0) {
      // The member that takes the archive past 32 bits is the one the report names.
      position = platform::NamingSubject(entry.name, [&] {
        const std::int32_t end = CheckedAdd(position, entry.length);
        return boundary > 1 ? RoundUpToBoundary(end, boundary) : end;
      });
    }
  }
  return position;
}

}  // namespace

void PadToBoundary(platform::BinaryFile& archive, std::int32_t& position, std::int32_t boundary) {
  const std::int32_t aligned = RoundUpToBoundary(position, boundary);
  if (aligned != position) archive.WriteZeros(position, aligned - position);
  position = aligned;
}

void BuildArchive(const std::string& listPath, bool standard, const std::string& boundaryText, std::span<std::uint8_t> block,
                  shared::JobProgress& progress) {
  const std::string folder = shared::FolderOf(listPath);
  platform::EnterFolder(shared::FolderToEnter(folder, listPath));
  const std::string name = shared::FileNameOf(listPath);

  std::vector<Entry> entries = ReadList(name);
  const auto n = static_cast<std::int32_t>(entries.size());
  const std::string archiveName = shared::WithExtension(name, "afs");
  // The archive replaces an older one of its name; never the list itself ("x.afs" gives
  // "x.afs") or a member still to be read, whose bytes would be lost or read back half-written.
  const auto isArchive = [&](const std::string& path) { return platform::IsSameEntry(path, archiveName); };
  if (isArchive(name) || std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return isArchive(e.name); })) {
    throw platform::RuntimeError(platform::ErrorNumber::PathFileAccessError, archiveName);
  }

  const std::int32_t tableEnd = shared::afs::kHeaderSize + shared::afs::kEntryHeaderSize * n;  // n <= kMaxEntries: no overflow
  const std::int32_t boundary =
      standard ? shared::afs::kStandardBoundary : platform::NamingSubject(boundaryText, [&] { return shared::ReadInt32(boundaryText); });
  const std::int32_t first = standard ? shared::afs::kStandardFirstOffset : boundary > 1 ? RoundUpToBoundary(tableEnd, boundary) : tableEnd;
  const std::int32_t end = LayOut(entries, first, boundary);

  if (platform::IsOrdinaryFileExactly(archiveName)) platform::DeleteFile(archiveName);
  platform::BinaryFile archive(archiveName, platform::BinaryFile::Mode::ReadWrite);
  // Every byte of the archive is written once: the room behind the table, the members with
  // their padding, then the table.
  progress.ShowByteProgress(0, end);

  std::int32_t position = tableEnd;
  if (standard) {
    archive.WriteZeros(position, first - position);
    position = first;
  } else if (boundary > 1) {
    PadToBoundary(archive, position, boundary);
  }

  for (const auto& entry : entries) {
    if (entry.length <= 0) continue;
    platform::BinaryFile member(entry.name, platform::BinaryFile::Mode::Read);
    // A member that shrank since the list was read contributes zeros for the missing part.
    platform::CopyPadded(member, 0, archive, position, entry.length, block);
    position = CheckedAdd(position, entry.length);
    if (boundary > 1) PadToBoundary(archive, position, boundary);
  }

  // Header and directory table last.
  std::vector<std::uint8_t> table;
  table.reserve(static_cast<std::size_t>(tableEnd));
  const auto header = shared::afs::AfsHeader{shared::afs::kMagic, n}.Encode();
  table.insert(table.end(), header.begin(), header.end());
  for (const auto& entry : entries) {
    const auto bytes = shared::afs::AfsEntryHeader{entry.offset, entry.length}.Encode();
    table.insert(table.end(), bytes.begin(), bytes.end());
  }
  archive.Write(0, table);
  // An older file written over from its start keeps no bytes behind the new archive's end.
  archive.SetLength(end);
  archive.Close();
}

}  // namespace stackbind
