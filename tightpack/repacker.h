#pragma once
// The rewrite of one AFS archive in the compact form with the 2048-byte boundary, through its
// temporary file, which takes the archive's place only once it is whole and on the disk.

#include <cstdint>
#include <string>

#include "entry_copy.h"
#include "entry_table.h"
#include "report.h"
#include "run_archives.h"

namespace tightpack {

// The temporary file an archive is written to first: its path with ".tmp" behind.
std::string TemporaryPathOf(const std::string& archive);

class Repacker {
 public:
  // matched: the files the run's patterns found, which no temporary file may replace.
  Repacker(Report& report, const RunArchives& matched) : report_(report), matched_(matched) {}

  // Rewrites the archive `prefix + name`; returns the bytes saved (negative when it grew).
  // runSaved is the run's total so far, which the result must not take past 32 bits. A failure
  // stops the run (RunStopped, or the host's run-time error where tightpack has no message).
  std::int32_t Rewrite(const std::string& prefix, const std::string& name, std::int32_t runSaved);

 private:
  friend class ArchiveRewrite;

  Report& report_;
  const RunArchives& matched_;
  // Kept for every archive of the run.
  EntryCopier copier_;
  EntryTableReader tableReader_;
  EntryTableWriter tableWriter_;
};

}  // namespace tightpack
