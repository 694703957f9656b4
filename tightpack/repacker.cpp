#include "repacker.h"

#include <array>
#include <climits>
#include <optional>

#include "platform/binary_file.h"
#include "platform/checked_math.h"
#include "platform/file_ops.h"
#include "platform/runtime_error.h"
#include "shared/afs/afs_layout.h"

namespace tightpack {

std::string TemporaryPathOf(const std::string& archive) { return archive + ".tmp"; }

namespace {

using platform::BinaryFile;
using platform::RuntimeError;
using shared::afs::AfsEntryHeader;
using shared::afs::AfsHeader;

constexpr std::int32_t kBoundary = shared::afs::kStandardBoundary;

// The error of a replacement that the archive refuses (read-only, or protected), rather than
// the rename.
bool ArchiveMayNotGo(const RuntimeError& error) {
  return error.Number() == platform::ErrorNumber::PathFileAccessError || error.Number() == platform::ErrorNumber::PermissionDenied;
}

}  // namespace

// One archive's rewrite as the stages it runs through, in this order. A stage that fails stops
// the run with the reason tightpack's message gives (Report::Stopped): every failure of a host
// call is turned into that reason in one place, AttemptOr.
class ArchiveRewrite {
 public:
  // The archive is `prefix + name`, prefix the folder text its pattern gave.
  ArchiveRewrite(Repacker& repacker, const std::string& prefix, const std::string& name)
      : repacker_(repacker), prefix_(prefix), name_(name), archive_(prefix + name), temporaryPath_(TemporaryPathOf(archive_)) {}

  std::int32_t Rewrite(std::int32_t runSaved) {
    OpenSource();
    ReadHeader();
    // Everything that refuses an archive is checked before the temporary file exists, so a
    // refusal writes nothing; a table that ends early is reported by the table pass.
    if (const auto newLength = CheckTable()) platform::CheckedAdd(runSaved, static_cast<std::int32_t>(sourceLength_ - *newLength));
    // The temporary name must not be one of this run's archives, which it would replace.
    if (repacker_.matched_.Holds(prefix_, TemporaryPathOf(name_))) Stop(StopReason::CannotWriteTemporary);
    CreateTemporary();
    WriteTable();
    CopyEntries();
    FinishTemporary();
    ReplaceArchive();
    const auto saved = platform::CheckedNarrow<std::int32_t>(sourceLength_ - newLength_);
    repacker_.report_.ArchiveDone(entryCount_, saved);
    return saved;
  }

 private:
  [[noreturn]] void Stop(StopReason reason, std::int32_t entry = 0) const { throw RunStopped{reason, archive_, entry}; }

  // Runs a step that calls the host; when the host fails it, the run stops for the reason
  // reasonOf gives the host's error.
  template <typename ReasonOf, typename Step>
  auto AttemptOr(ReasonOf reasonOf, Step step, std::int32_t entry = 0) {
    try {
      return step();
    } catch (const RuntimeError& error) {
      Stop(reasonOf(error), entry);
    }
  }
  template <typename Step>
  auto Attempt(StopReason reason, Step step, std::int32_t entry = 0) {
    return AttemptOr([reason](const RuntimeError&) { return reason; }, step, entry);
  }

  // The archive open for reading, with its length: a file whose state cannot be read is not open.
  void OpenSource() {
    source_ = Attempt(StopReason::CannotOpen, [&] { return BinaryFile(archive_, BinaryFile::Mode::Read); });
    sourceLength_ = Attempt(StopReason::CannotOpen, [&] { return source_.Length(); });
  }

  // The archive header, and what it refuses: no AFS magic, a table of no or too many entries,
  // an archive too large for a 32-bit saving. A read that fails reads no header, as one that
  // comes up short.
  void ReadHeader() {
    const std::size_t headerRead = Attempt(StopReason::CannotReadHeader, [&] { return source_.ReadSome(0, headerBytes_); });
    if (headerRead != headerBytes_.size()) Stop(StopReason::CannotReadHeader);
    const AfsHeader header = AfsHeader::Decode(headerBytes_);
    if (!header.HasMagic()) Stop(StopReason::NotAnArchive);
    entryCount_ = header.entryCount;
    if (entryCount_ < 0) Stop(StopReason::NegativeEntryCount);
    const std::int64_t tableEnd = EntryHeaderAt(entryCount_ + std::int64_t{1});
    if (tableEnd > INT32_MAX - (kBoundary - 1)) Stop(StopReason::TablePast2GiB);
    // The bytes saved are a 32-bit count: a source of 2 GiB or more is refused before anything
    // is written, rather than reported as an overflow once the archive has been replaced.
    if (sourceLength_ > INT32_MAX) Stop(StopReason::TooLarge);
    firstDataOffset_ = shared::afs::RoundUpToBoundary(static_cast<std::int32_t>(tableEnd), kBoundary);
  }

  // The source table's next entry header; none when the table ends before it.
  std::optional<AfsEntryHeader> NextSourceEntry() {
    auto& reader = repacker_.tableReader_;
    return Attempt(StopReason::CannotReadEntryHeader, [&] { return reader.Next(); }, reader.Entry() + 1);
  }
  AfsEntryHeader NextSourceEntryOrStop() {
    const auto entry = NextSourceEntry();
    if (!entry) Stop(StopReason::CannotReadEntryHeader, repacker_.tableReader_.Entry() + 1);
    return *entry;
  }

  // Where the entry after this one starts in the new layout; refuses what would overlap or pass
  // 2 GiB.
  std::int32_t NextPosition(std::int32_t position, const AfsEntryHeader& entry, std::int32_t entryNumber) const {
    if (entry.offset < 0 || entry.length < 0) Stop(StopReason::NegativeEntry, entryNumber);
    std::int32_t end = 0;
    if (__builtin_add_overflow(position, entry.length, &end) || end > INT32_MAX - (kBoundary - 1)) {
      Stop(StopReason::EntryPast2GiB, entryNumber);
    }
    return shared::afs::RoundUpToBoundary(end, kBoundary);
  }

  // A pass over the source table that refuses (with its message) what cannot be rewritten: the
  // new archive's length, or none when the table ends early.
  std::optional<std::int32_t> CheckTable() {
    repacker_.tableReader_.Start(source_, entryCount_);
    std::int32_t position = firstDataOffset_;
    for (std::int32_t entryNumber = 1; entryNumber <= entryCount_; ++entryNumber) {
      const auto entry = NextSourceEntry();
      if (!entry) return std::nullopt;
      position = NextPosition(position, *entry, entryNumber);
    }
    return position;
  }

  // The temporary file starts empty, so every byte not written (the padding after the table and
  // after each entry) reads as zero; its length is set once the data are in. It gets the
  // archive's permission bits before any data, as it is to take the archive's place.
  void CreateTemporary() {
    Attempt(StopReason::CannotWriteTemporary, [&] {
      temporary_ = BinaryFile(temporaryPath_, BinaryFile::Mode::CreateTruncate);
      platform::CopyPermissions(archive_, temporaryPath_);
    });
  }

  // The header as read, then the whole new directory table from the lengths alone.
  void WriteTable() {
    Attempt(StopReason::CannotWriteHeader, [&] { temporary_.Write(0, headerBytes_); });
    auto& writer = repacker_.tableWriter_;
    repacker_.tableReader_.Start(source_, entryCount_);
    writer.Start(temporary_);
    std::int32_t position = firstDataOffset_;
    for (std::int32_t entryNumber = 1; entryNumber <= entryCount_; ++entryNumber) {
      const AfsEntryHeader entry = NextSourceEntryOrStop();
      if (const auto failed = writer.Add(AfsEntryHeader{position, entry.length})) Stop(StopReason::CannotWriteEntryHeader, *failed);
      position = NextPosition(position, entry, entryNumber);
    }
    if (const auto failed = writer.Finish()) Stop(StopReason::CannotWriteEntryHeader, *failed);
  }

  // Each entry's data where the table put it, in table order, its line shown while it is copied.
  // Entries are copied in groups (EntryCopier): the line of a group's first entry shows while
  // the group is copied, those of the others with the next copy (their lines have no copy to
  // wait for). A group that fails is copied again entry by entry, so that the message names the
  // entry that fails as a copy of each alone would.
  void CopyEntries() {
    repacker_.tableReader_.Start(source_, entryCount_);
    repacker_.copier_.Start(source_, temporary_);
    CopyProgress progress;
    std::int32_t position = firstDataOffset_;
    for (std::int32_t entryNumber = 1; entryNumber <= entryCount_; ++entryNumber) {
      const AfsEntryHeader entry = NextSourceEntryOrStop();
      const std::int32_t next = NextPosition(position, entry, entryNumber);
      repacker_.report_.EntryStarts(entryNumber, entry.offset, entry.length, position);
      if (entryNumber > progress.copiedThrough) CopyData(entryNumber, entry, position, progress);
      repacker_.report_.EntryCopied();
      position = next;
    }
    newLength_ = position;
  }

  // How far the copy of the entries has come, past groups and the groups that failed.
  struct CopyProgress {
    std::int32_t copiedThrough = 0;  // the last entry copied with its group
    std::int32_t aloneThrough = 0;   // the last entry of a failed group, copied alone
    std::int32_t unreadable = 0;     // the entry a failed group's read stops at
  };

  // The data of an entry that no group has copied: with the entries after it as a group, or
  // alone, as the entries of a group that failed are.
  void CopyData(std::int32_t entryNumber, const AfsEntryHeader& entry, std::int32_t position, CopyProgress& progress) {
    repacker_.report_.Show();
    if (entryNumber > progress.aloneThrough && entryNumber != progress.unreadable && EntryCopier::Groups(entry)) {
      const auto group = repacker_.copier_.CopyGroup(entry, position, repacker_.tableReader_);
      switch (group.failure) {
        case platform::CopyOutcome::Failure::None: progress.copiedThrough = entryNumber + group.members - 1; return;
        case platform::CopyOutcome::Failure::Read:
          progress.unreadable = entryNumber + group.failedMember;
          progress.aloneThrough = progress.unreadable - 1;
          break;
        default: progress.aloneThrough = entryNumber + group.members - 1; break;
      }
    }
    if (entryNumber == progress.unreadable) Stop(StopReason::CannotReadData, entryNumber);
    const auto failure = repacker_.copier_.CopyAlone(entry, position);
    if (failure == platform::CopyOutcome::Failure::Write) Stop(StopReason::CannotWriteData, entryNumber);
    if (failure != platform::CopyOutcome::Failure::None) Stop(StopReason::CannotReadData, entryNumber);
  }

  // The new archive at its full length (the padding after the last entry), closed and on the
  // disk before the only other copy of its data goes. The source was only read: its close,
  // whatever it says, loses nothing.
  void FinishTemporary() {
    source_ = BinaryFile();
    Attempt(StopReason::CannotWritePadding, [&] {
      temporary_.SetLength(newLength_);
      temporary_.Close();
    });
    Attempt(StopReason::CannotWriteTemporary, [&] { platform::FlushFiles(std::array{temporaryPath_}); });
  }

  // The new archive takes the old one's place in one step, so the archive's name always names a
  // whole archive. An old one that may not go (read-only, or protected) stays as it is.
  void ReplaceArchive() {
    AttemptOr([](const RuntimeError& error) { return ArchiveMayNotGo(error) ? StopReason::CannotRemove : StopReason::CannotRename; },
              [&] { platform::ReplaceWith(archive_, temporaryPath_); });
  }

  Repacker& repacker_;
  const std::string& prefix_;
  const std::string& name_;
  const std::string archive_;
  const std::string temporaryPath_;
  BinaryFile source_;
  std::int64_t sourceLength_ = 0;
  std::array<std::uint8_t, 8> headerBytes_{};
  std::int32_t entryCount_ = 0;
  std::int32_t firstDataOffset_ = 0;
  BinaryFile temporary_;
  std::int32_t newLength_ = 0;
};

std::int32_t Repacker::Rewrite(const std::string& prefix, const std::string& name, std::int32_t runSaved) {
  return ArchiveRewrite(*this, prefix, name).Rewrite(runSaved);
}

}  // namespace tightpack
