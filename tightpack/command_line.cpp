#include "command_line.h"

#include <vector>

#include "platform/checked_math.h"
#include "platform/listing.h"
#include "platform/paths.h"
#include "platform/runtime_error.h"
#include "repacker.h"
#include "report.h"
#include "run_archives.h"

namespace tightpack {

namespace {

// A pattern's matches, listed before the run rewrites anything.
struct Listed {
  std::string pattern;
  std::string prefix;
  std::vector<platform::FoundEntry> matches;
};

Listed List(const std::string& pattern) {
  Listed listed{pattern, FolderPrefix(pattern), {}};
  try {
    listed.matches = platform::FindMatches(pattern, platform::Listing::Everything);
  } catch (const platform::RuntimeError&) {
    // A search that fails finds nothing to rewrite.
  }
  return listed;
}

// Rewrites every archive the patterns match, in their order; returns at the totals line.
void RewriteAll(std::span<const std::string> patterns, Report& report) {
  // Every pattern is listed before any archive is rewritten, so that no temporary file takes
  // the name of an archive that a later pattern names ("tightpack *" beside "a.afs.tmp").
  std::vector<Listed> listings;
  RunArchives matched;
  for (const std::string& pattern : patterns) {
    listings.push_back(List(pattern));
    for (const auto& match : listings.back().matches) matched.Add(listings.back().prefix, match.name);
  }
  Repacker repacker(report, matched);
  RunArchives rewritten;
  std::int32_t archives = 0;
  std::int32_t totalSaved = 0;
  for (const Listed& listed : listings) {
    if (listed.matches.empty()) throw RunStopped{StopReason::NoMatch, listed.pattern};
    for (const auto& match : listed.matches) {
      // An archive that an earlier pattern matched too is rewritten once.
      if (match.isFolder || rewritten.Holds(listed.prefix, match.name)) continue;
      totalSaved = platform::CheckedAdd(totalSaved, repacker.Rewrite(listed.prefix, match.name, totalSaved));
      archives = platform::CheckedAdd(archives, std::int32_t{1});
      rewritten.Add(listed.prefix, match.name);
    }
  }
  report.Totals(archives, totalSaved);
}

}  // namespace

std::string FolderPrefix(const std::string& pattern) { return pattern.substr(0, platform::LastPartStart(pattern)); }

int Run(std::span<const std::string> args, std::FILE* out) {
  Report report(out);
  report.Banner();
  const bool help = args.size() == 1 && (args.front() == "--help" || args.front() == "-h");
  if (args.empty() || help) {
    report.Usage();
    return help ? 0 : 1;
  }
  try {
    RewriteAll(args, report);
    return 0;
  } catch (const RunStopped& stop) {
    report.Stopped(stop);
  } catch (const platform::RuntimeError& error) {
    report.Stopped(error);
  }
  return 1;
}

}  // namespace tightpack
