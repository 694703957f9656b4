#pragma once
// tightpack's command line: the usage, the patterns and their listings, the totals line and
// the exit code of a run.

#include <cstdio>
#include <span>
#include <string>

namespace tightpack {

// `args` are the command-line arguments after the program name: one pattern each, visited in
// order with one totals line for the run. Reports on `out`; returns the exit code: 0 when the
// run reaches its totals line, 1 on usage (no argument) or at the first error.
int Run(std::span<const std::string> args, std::FILE* out);

// The folder part of the pattern as the listing reads it: everything up to and including the
// last folder separator ("\" or "/"), else the drive ("D:"), else empty. Put in front of a
// name the listing found, it names that file.
std::string FolderPrefix(const std::string& pattern);

}  // namespace tightpack
