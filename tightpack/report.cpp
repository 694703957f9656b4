/*
 * Formats the run's output and turns the reason a run stopped into its error message. An entry's
 * line is printed in two halves: EntryStarts leaves it open and sets lineOpen_, EntryCopied ends
 * it, and Error reads that flag to break a half-finished line first. Entry lines may wait in the
 * stream's buffer until Show or a later flush.
 */
#include "report.h"

#include "repacker.h"

namespace tightpack {

namespace {

// The %x conversions take an unsigned value; the cast keeps the 32 bits, so -1 would print as
// ffffffff.
unsigned Hex(std::int32_t value) { return static_cast<unsigned>(value); }

}  // namespace

void Report::Banner() { std::fprintf(out_, "tightpack v0.2\n\n"); }

void Report::Usage() {
  std::fprintf(out_, "usage: tightpack PATTERN\n\n");
  std::fprintf(out_, "  PATTERN   AFS file pattern (ex. *.afs) to shrink\n            space saved per file is around 0.5MB\n");
  std::fflush(out_);
}

// Nothing is flushed here: CopyEntries calls Show only before a copy, so entries already copied
// with their group cost no flush of their own.
void Report::EntryStarts(std::int32_t entry, std::int32_t oldOffset, std::int32_t length, std::int32_t newOffset) {
  std::fprintf(out_, "#%08x: o-off:%08x len:%08x n-off:%08x ... ", Hex(entry), Hex(oldOffset), Hex(length), Hex(newOffset));
  lineOpen_ = true;
}

void Report::Show() { std::fflush(out_); }

void Report::EntryCopied() {
  std::fprintf(out_, "okay\n");
  lineOpen_ = false;
}

void Report::ArchiveDone(std::int32_t entries, std::int32_t saved) {
  // The count is in hex, the saving in decimal: 16 entries and 4096 bytes print as 0x00000010 and
  // 4096.
  std::fprintf(out_, "\nDone, processed 0x%08x entries, saved %ld bytes.\n\n", Hex(entries), static_cast<long>(saved));
  std::fflush(out_);
}

void Report::Totals(std::int32_t archives, std::int32_t saved) {
  std::fprintf(out_, "\nTotals: %d files, saved %ld bytes.\n", archives, static_cast<long>(saved));
  std::fflush(out_);
}

template <typename... Args>
void Report::Error(const char* format, Args... args) {
  if (lineOpen_) std::fprintf(out_, "\n");
  lineOpen_ = false;
  std::fprintf(out_, "error: ");
  // The format is a literal in each call below and paths come in as arguments, so a percent sign
  // in a file name prints as it stands.
  std::fprintf(out_, format, args...);
  std::fprintf(out_, "\n");
  std::fflush(out_);
}

void Report::Stopped(const RunStopped& stop) {
  const char* archive = stop.subject.c_str();
  // Kept in a named string because temp points into it until the message is printed.
  const std::string temporary = TemporaryPathOf(stop.subject);
  const char* temp = temporary.c_str();
  const unsigned entry = Hex(stop.entry);
  // There is no default: a reason added without a case here would stop the run with no message.
  switch (stop.reason) {
    case StopReason::NoMatch: return Error("Unable to find files matching '%s'", archive);
    case StopReason::CannotOpen: return Error("Unable to open '%s' for reading", archive);
    case StopReason::CannotReadHeader: return Error("Unable to read header from '%s'", archive);
    case StopReason::NotAnArchive: return Error("'%s' doesn't look like an AFS file", archive);
    case StopReason::NegativeEntryCount: return Error("'%s' has a negative entry count", archive);
    case StopReason::TablePast2GiB: return Error("Directory table of '%s' would end past 2 GiB in the new layout", archive);
    case StopReason::TooLarge: return Error("'%s' is 2 GiB or larger", archive);
    case StopReason::CannotReadEntryHeader: return Error("Unable to read entry header #%08x from '%s'", entry, archive);
    case StopReason::NegativeEntry: return Error("Entry #%08x in '%s' has a negative offset or length", entry, archive);
    case StopReason::EntryPast2GiB: return Error("Entry #%08x in '%s' would end past 2 GiB in the new layout", entry, archive);
    case StopReason::CannotWriteTemporary: return Error("Unable to write to '%s'", temp);
    case StopReason::CannotWriteHeader: return Error("Unable to write header to '%s'", temp);
    case StopReason::CannotWriteEntryHeader: return Error("Unable to write entry header #%08x to '%s'", entry, temp);
    case StopReason::CannotReadData: return Error("Unable to read data for entry #%08x from '%s'", entry, archive);
    case StopReason::CannotWriteData: return Error("Unable to write data for entry #%08x to '%s'", entry, temp);
    case StopReason::CannotWritePadding: return Error("Unable to write padding to '%s'", temp);
    case StopReason::CannotRemove: return Error("Unable to remove '%s'", archive);
    case StopReason::CannotRename: return Error("Unable to rename '%s' to '%s'", temp, archive);
  }
}

void Report::Stopped(const platform::RuntimeError& error) {
  // The string made from the description lives until Error returns, which is as long as its
  // characters are needed.
  Error("Run-time error '%d': %s", error.Code(), std::string(error.Description()).c_str());
}

}  // namespace tightpack
