#include "repacker.h"

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <vector>

#include "platform/binary_file.h"
#include "platform/checked_math.h"
#include "platform/file_copy.h"
#include "platform/file_ops.h"
#include "platform/listing.h"
#include "platform/paths.h"
#include "platform/runtime_error.h"
#include "run_archives.h"
#include "shared/afs/afs_layout.h"

namespace tightpack {

namespace {

using platform::BinaryFile;
using shared::afs::AfsEntryHeader;
using shared::afs::AfsHeader;
using shared::afs::kEntryHeaderSize;

constexpr std::int32_t kBoundary = shared::afs::kStandardBoundary;
constexpr std::size_t kCopyBufferSize = 65536;
constexpr std::size_t kTableChunkEntries = 8192;  // 64 KiB of entry headers per read or write
constexpr auto kEntryBytes = static_cast<std::size_t>(kEntryHeaderSize);

// Where entry header k (from 1) lies: behind the archive header and the k - 1 before it.
std::int64_t EntryHeaderAt(std::int64_t k) { return shared::afs::kHeaderSize + kEntryHeaderSize * (k - 1); }

// Ends the run; the message has been printed.
struct RunStopped {};

class Repacker {
 public:
  // matched: the files the run's patterns found, which no temporary file may replace.
  Repacker(std::FILE* out, const RunArchives& matched) : out_(out), matched_(matched) {}

  // Rewrites the archive `prefix + name`; returns the bytes saved (negative when it grew).
  // runSaved is the run's total so far, which the result must not take past 32 bits.
  std::int32_t Rewrite(const std::string& prefix, const std::string& name, std::int32_t runSaved);

 private:
  template <typename... Args>
  [[noreturn]] void Fail(const char* format, Args... args) {
    std::fprintf(out_, format, args...);
    std::fflush(out_);
    throw RunStopped{};
  }

  // Entry header k (from 1) of the source table, read a chunk at a time; none when the table
  // ends before it. A read that fails is that entry header's message.
  std::optional<AfsEntryHeader> ReadEntryHeader(BinaryFile& source, std::int32_t n, std::int32_t k, const std::string& path);
  AfsEntryHeader EntryHeader(BinaryFile& source, std::int32_t n, std::int32_t k, const std::string& path);
  // Where the entry after this one starts in the new layout; refuses what would overlap or
  // pass 2 GiB.
  std::int32_t NextPosition(std::int32_t position, const AfsEntryHeader& entry, std::int32_t k, const std::string& path);
  // The length of the new archive, from a pass over the table that refuses (with its message)
  // what cannot be rewritten; none when the table ends early, which the table pass reports.
  std::optional<std::int32_t> NewLength(BinaryFile& source, std::int32_t n, std::int32_t first, const std::string& path);
  // Writes entry headers chunkFirst, chunkFirst + 1, ... at their place in temp; a failure names
  // the entry whose header could not be written.
  void WriteTableChunk(BinaryFile& temp, std::int32_t chunkFirst, std::span<const std::uint8_t> chunk, const std::string& tempPath);

  std::FILE* out_;
  const RunArchives& matched_;
  std::vector<std::uint8_t> buffer_ = std::vector<std::uint8_t>(kCopyBufferSize);
  std::vector<std::uint8_t> table_ = std::vector<std::uint8_t>(kTableChunkEntries * kEntryBytes);
  std::int32_t tableFirst_ = 0;  // entry number of the first header in table_
  std::int32_t tableCount_ = 0;  // whole headers in table_
};

std::optional<AfsEntryHeader> Repacker::ReadEntryHeader(BinaryFile& source, std::int32_t n, std::int32_t k, const std::string& path) {
  if (k < tableFirst_ || k >= tableFirst_ + tableCount_) {
    const auto wanted = std::min<std::int64_t>(kTableChunkEntries, static_cast<std::int64_t>(n) - k + 1);
    std::size_t got = 0;
    try {
      got = source.ReadSome(EntryHeaderAt(k), std::span(table_.data(), static_cast<std::size_t>(wanted) * kEntryBytes));
    } catch (const platform::RuntimeError&) {
      Fail("error: Unable to read entry header #%08x from '%s'\n", static_cast<unsigned>(k), path.c_str());
    }
    tableFirst_ = k;
    tableCount_ = static_cast<std::int32_t>(got / kEntryBytes);
    if (tableCount_ == 0) return std::nullopt;
  }
  const std::size_t at = kEntryBytes * static_cast<std::size_t>(k - tableFirst_);
  return AfsEntryHeader::Decode(std::span<const std::uint8_t, kEntryBytes>(table_.data() + at, kEntryBytes));
}

AfsEntryHeader Repacker::EntryHeader(BinaryFile& source, std::int32_t n, std::int32_t k, const std::string& path) {
  const auto entry = ReadEntryHeader(source, n, k, path);
  if (!entry) Fail("error: Unable to read entry header #%08x from '%s'\n", static_cast<unsigned>(k), path.c_str());
  return *entry;
}

std::int32_t Repacker::NextPosition(std::int32_t position, const AfsEntryHeader& entry, std::int32_t k, const std::string& path) {
  if (entry.offset < 0 || entry.length < 0) {
    Fail("error: Entry #%08x in '%s' has a negative offset or length\n", static_cast<unsigned>(k), path.c_str());
  }
  std::int32_t end = 0;
  if (__builtin_add_overflow(position, entry.length, &end) || end > INT32_MAX - (kBoundary - 1)) {
    Fail("error: Entry #%08x in '%s' would end past 2 GiB in the new layout\n", static_cast<unsigned>(k), path.c_str());
  }
  return shared::afs::RoundUpToBoundary(end, kBoundary);
}

std::optional<std::int32_t> Repacker::NewLength(BinaryFile& source, std::int32_t n, std::int32_t first, const std::string& path) {
  tableFirst_ = tableCount_ = 0;
  std::int32_t position = first;
  for (std::int32_t k = 1; k <= n; ++k) {
    const auto entry = ReadEntryHeader(source, n, k, path);
    if (!entry) return std::nullopt;
    position = NextPosition(position, *entry, k, path);
  }
  return position;
}

void Repacker::WriteTableChunk(BinaryFile& temp, std::int32_t chunkFirst, std::span<const std::uint8_t> chunk, const std::string& tempPath) {
  try {
    temp.Write(EntryHeaderAt(chunkFirst), chunk);
    return;
  } catch (const platform::RuntimeError&) {
    // Written again header by header, to find the one that does not fit.
  }
  for (std::size_t at = 0; at < chunk.size(); at += kEntryBytes) {
    const auto k = static_cast<std::int32_t>(chunkFirst + static_cast<std::int32_t>(at / kEntryBytes));
    try {
      temp.Write(EntryHeaderAt(k), chunk.subspan(at, kEntryBytes));
    } catch (const platform::RuntimeError&) {
      Fail("error: Unable to write entry header #%08x to '%s'\n", static_cast<unsigned>(k), tempPath.c_str());
    }
  }
}

std::int32_t Repacker::Rewrite(const std::string& prefix, const std::string& name, std::int32_t runSaved) {
  const std::string path = prefix + name;
  const std::string tempPath = path + ".tmp";
  tableFirst_ = tableCount_ = 0;

  std::optional<BinaryFile> source;
  try {
    source.emplace(path, BinaryFile::Mode::Read);
  } catch (const platform::RuntimeError&) {
    Fail("error: Unable to open '%s' for reading\n", path.c_str());
  }
  // The source's length comes with opening it: a file whose state cannot be read is not open.
  std::int64_t sourceLength = 0;
  try {
    sourceLength = source->Length();
  } catch (const platform::RuntimeError&) {
    Fail("error: Unable to open '%s' for reading\n", path.c_str());
  }
  std::array<std::uint8_t, 8> headerBytes{};
  std::size_t headerRead = 0;
  try {
    headerRead = source->ReadSome(0, headerBytes);
  } catch (const platform::RuntimeError&) {
    // A read that fails reads no header, as one that comes up short.
  }
  if (headerRead != headerBytes.size()) Fail("error: Unable to read header from '%s'\n", path.c_str());
  const AfsHeader header = AfsHeader::Decode(headerBytes);
  if (!header.HasMagic()) Fail("error: '%s' doesn't look like an AFS file\n", path.c_str());
  const std::int32_t n = header.entryCount;
  if (n < 0) Fail("error: '%s' has a negative entry count\n", path.c_str());
  const std::int64_t tableEnd = shared::afs::kHeaderSize + kEntryHeaderSize * static_cast<std::int64_t>(n);
  if (tableEnd > INT32_MAX - (kBoundary - 1)) {
    Fail("error: Directory table of '%s' would end past 2 GiB in the new layout\n", path.c_str());
  }
  // The bytes saved are a 32-bit count: a source of 2 GiB or more is refused before anything
  // is written, rather than reported as an overflow once the archive has been replaced.
  if (sourceLength > INT32_MAX) Fail("error: '%s' is 2 GiB or larger\n", path.c_str());
  const std::int32_t first = shared::afs::RoundUpToBoundary(static_cast<std::int32_t>(tableEnd), kBoundary);

  // Everything that refuses an archive is checked before the temporary file exists, so a
  // refusal writes nothing; a table that ends early is reported by the table pass as before.
  if (const auto newLength = NewLength(*source, n, first, path)) {
    platform::CheckedAdd(runSaved, static_cast<std::int32_t>(sourceLength - *newLength));
  }
  // The temporary name must not be one of this run's archives, which it would replace.
  if (matched_.Holds(prefix, name + ".tmp")) Fail("error: Unable to write to '%s'\n", tempPath.c_str());

  // The temporary file starts empty, so every byte not written below (the padding after the
  // table and after each entry) reads as zero; its length is set once the data are in. It gets
  // the archive's permission bits before any data, as it is to take the archive's place.
  std::optional<BinaryFile> temp;
  try {
    temp.emplace(tempPath, BinaryFile::Mode::CreateTruncate);
    platform::CopyPermissions(path, tempPath);
  } catch (const platform::RuntimeError&) {
    Fail("error: Unable to write to '%s'\n", tempPath.c_str());
  }
  try {
    temp->Write(0, headerBytes);
  } catch (const platform::RuntimeError&) {
    Fail("error: Unable to write header to '%s'\n", tempPath.c_str());
  }

  // Table pass: the whole new directory table from the lengths alone, a chunk at a time.
  tableFirst_ = tableCount_ = 0;
  std::vector<std::uint8_t> newTable;
  newTable.reserve(kTableChunkEntries * kEntryBytes);
  std::int32_t chunkFirst = 1;
  std::int32_t position = first;
  for (std::int32_t k = 1; k <= n; ++k) {
    const AfsEntryHeader entry = EntryHeader(*source, n, k, path);
    const auto moved = AfsEntryHeader{position, entry.length}.Encode();
    newTable.insert(newTable.end(), moved.begin(), moved.end());
    position = NextPosition(position, entry, k, path);
    if (newTable.size() == kTableChunkEntries * kEntryBytes || k == n) {
      WriteTableChunk(*temp, chunkFirst, newTable, tempPath);
      newTable.clear();
      chunkFirst = k + 1;
    }
  }

  // Data pass: each entry where the table put it.
  tableFirst_ = tableCount_ = 0;
  position = first;
  for (std::int32_t k = 1; k <= n; ++k) {
    const AfsEntryHeader entry = EntryHeader(*source, n, k, path);
    const auto next = NextPosition(position, entry, k, path);
    std::fprintf(out_, "#%08x: o-off:%08x len:%08x n-off:%08x ... ", static_cast<unsigned>(k), static_cast<unsigned>(entry.offset),
                 static_cast<unsigned>(entry.length), static_cast<unsigned>(position));
    std::fflush(out_);
    const auto copy = platform::CopyBytes(*source, entry.offset, *temp, position, entry.length, buffer_);
    if (copy.failure == platform::CopyOutcome::Failure::Write) {
      Fail("\nerror: Unable to write data for entry #%08x to '%s'\n", static_cast<unsigned>(k), tempPath.c_str());
    }
    if (copy.failure != platform::CopyOutcome::Failure::None) {
      Fail("\nerror: Unable to read data for entry #%08x from '%s'\n", static_cast<unsigned>(k), path.c_str());
    }
    std::fprintf(out_, "okay\n");
    position = next;
  }

  // Only read: its close, whatever it says, loses nothing.
  source.reset();
  try {
    temp->SetLength(position);
    temp->Close();
  } catch (const platform::RuntimeError&) {
    Fail("error: Unable to write padding to '%s'\n", tempPath.c_str());
  }
  // The new archive is on the disk before the only other copy of its data goes.
  try {
    platform::FlushFiles(std::array{tempPath});
  } catch (const platform::RuntimeError&) {
    Fail("error: Unable to write to '%s'\n", tempPath.c_str());
  }

  // The new archive takes the old one's place in one step, so the archive's name always names
  // a whole archive. An old one that may not go (read-only, or protected) stays as it is.
  try {
    platform::ReplaceWith(path, tempPath);
  } catch (const platform::RuntimeError& error) {
    if (error.Number() == platform::ErrorNumber::PathFileAccessError || error.Number() == platform::ErrorNumber::PermissionDenied) {
      Fail("error: Unable to remove '%s'\n", path.c_str());
    }
    Fail("error: Unable to rename '%s' to '%s'\n", tempPath.c_str(), path.c_str());
  }

  const auto saved = platform::CheckedNarrow<std::int32_t>(sourceLength - position);
  std::fprintf(out_, "\nDone, processed 0x%08x entries, saved %ld bytes.\n\n", static_cast<unsigned>(n), static_cast<long>(saved));
  std::fflush(out_);
  return saved;
}

}  // namespace

std::string FolderPrefix(const std::string& pattern) { return pattern.substr(0, platform::LastPartStart(pattern)); }

int Run(std::span<const std::string> args, std::FILE* out) {
  std::fprintf(out, "tightpack v0.2\n\n");
  const bool help = args.size() == 1 && (args.front() == "--help" || args.front() == "-h");
  if (args.empty() || help) {
    std::fprintf(out, "usage: tightpack PATTERN\n\n");
    std::fprintf(out, "  PATTERN   AFS file pattern (ex. *.afs) to shrink\n            space saved per file is around 0.5MB\n");
    std::fflush(out);
    return help ? 0 : 1;
  }
  try {
    // Every pattern is listed before any archive is rewritten, so that no temporary file takes
    // the name of an archive that a later pattern names ("tightpack *" beside "a.afs.tmp").
    struct Listed {
      std::string prefix;
      std::vector<platform::FoundEntry> matches;
    };
    std::vector<Listed> listings;
    RunArchives matched;
    for (const std::string& pattern : args) {
      Listed listed{FolderPrefix(pattern), {}};
      try {
        listed.matches = platform::FindMatches(pattern, platform::Listing::Everything);
      } catch (const platform::RuntimeError&) {
        // A search that fails finds nothing to rewrite.
      }
      for (const auto& match : listed.matches) matched.Add(listed.prefix, match.name);
      listings.push_back(std::move(listed));
    }
    Repacker repacker(out, matched);
    RunArchives rewritten;
    std::int32_t archives = 0;
    std::int32_t totalSaved = 0;
    for (std::size_t at = 0; at < listings.size(); ++at) {
      const Listed& listed = listings[at];
      if (listed.matches.empty()) {
        std::fprintf(out, "error: Unable to find files matching '%s'\n", args[at].c_str());
        std::fflush(out);
        return 1;
      }
      for (const auto& match : listed.matches) {
        // An archive that an earlier pattern matched too is rewritten once.
        if (match.isFolder || rewritten.Holds(listed.prefix, match.name)) continue;
        totalSaved = platform::CheckedAdd(totalSaved, repacker.Rewrite(listed.prefix, match.name, totalSaved));
        archives = platform::CheckedAdd(archives, std::int32_t{1});
        rewritten.Add(listed.prefix, match.name);
      }
    }
    std::fprintf(out, "\nTotals: %d files, saved %ld bytes.\n", archives, static_cast<long>(totalSaved));
    std::fflush(out);
    return 0;
  } catch (const RunStopped&) {
    return 1;
  } catch (const platform::RuntimeError& error) {
    std::fprintf(out, "error: Run-time error '%d': %s\n", error.Code(), std::string(error.Description()).c_str());
    std::fflush(out);
    return 1;
  }
}

}  // namespace tightpack
