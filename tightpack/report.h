#pragma once
// What tightpack prints, all on one stream: the banner and the usage, a line per entry while it
// is copied, a summary per archive, the run's totals, and the message that stops a run. Every
// message of tightpack's own is made here, from the reason the run stopped.

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/runtime_error.h"

namespace tightpack {

// Why a run stopped before its totals line: each is one of tightpack's messages.
enum class StopReason {
  NoMatch,                 // the pattern matched nothing, or its folder could not be searched
  CannotOpen,              // the archive could not be opened, or its length not told
  CannotReadHeader,        // fewer than 8 bytes of header
  NotAnArchive,            // no "AFS" 00 in front
  NegativeEntryCount,
  TablePast2GiB,           // the directory table alone would end past 2 GiB
  TooLarge,                // 2 GiB or more: the bytes saved are a 32-bit count
  CannotReadEntryHeader,
  NegativeEntry,           // an entry's offset or length is negative
  EntryPast2GiB,           // an entry would end past 2 GiB in the new layout
  CannotWriteTemporary,    // the temporary file cannot be made, is an archive of the run, or
                           // cannot be put on the disk
  CannotWriteHeader,
  CannotWriteEntryHeader,
  CannotReadData,
  CannotWriteData,
  CannotWritePadding,      // the new archive's length cannot be set, or it cannot be closed
  CannotRemove,            // the archive may not be replaced
  CannotRename,            // the new archive cannot take the archive's name
};

// Ends the run: thrown where it stops, printed once by the command line.
struct RunStopped {
  StopReason reason;
  std::string subject;       // the archive's path (its temporary file is TemporaryPathOf it), or the pattern
  std::int32_t entry = 0;    // the entry (from 1) the message names, where it names one
};

class Report {
 public:
  explicit Report(std::FILE* out) : out_(out) {}

  void Banner();
  void Usage();
  // The entry's line; EntryCopied ends it. Show puts what is printed on the screen, as before a
  // copy, so that the line of the entry being copied shows while it is.
  void EntryStarts(std::int32_t entry, std::int32_t oldOffset, std::int32_t length, std::int32_t newOffset);
  void EntryCopied();
  void Show();
  void ArchiveDone(std::int32_t entries, std::int32_t saved);
  void Totals(std::int32_t archives, std::int32_t saved);
  // The run's last line: its message, after a line break when an entry's line is still open.
  void Stopped(const RunStopped& stop);
  void Stopped(const platform::RuntimeError& error);

 private:
  template <typename... Args>
  void Error(const char* format, Args... args);

  std::FILE* out_;
  bool lineOpen_ = false;
};

}  // namespace tightpack
