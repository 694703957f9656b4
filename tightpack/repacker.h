#pragma once
// The AFS repacker: rewrites every AFS archive matching a pattern in the compact form with the
// 2048-byte boundary, through a temporary file, reporting on `out`.

#include <cstdio>
#include <span>
#include <string>

namespace tightpack {

// `args` are the command-line arguments after the program name: one pattern each, visited in
// order with one totals line for the run. Returns the exit code: 0 when the run reaches its
// totals line, 1 on usage (no argument) or at the first error.
int Run(std::span<const std::string> args, std::FILE* out);

// The folder part of the pattern as the listing reads it: everything up to and including the
// last folder separator ("\" or "/"), else the drive ("D:"), else empty. Put in front of a
// name the listing found, it names that file.
std::string FolderPrefix(const std::string& pattern);

}  // namespace tightpack
