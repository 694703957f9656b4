#pragma once
// The package's changelog, made from the project's CHANGELOG.md.

#include <string>
#include <string_view>

namespace docgen {

// Each released version of CHANGELOG.md (a heading "## 1.0.0 (2026-12-16)" and "- " items under
// it) as an entry of a Debian changelog, newest first as in the file, signed by `maintainer`.
// Sections whose heading names no version and date (the one collecting the next version's
// changes) are left out. Throws std::runtime_error when no version is released or a date is not
// a real day.
std::string DebianChangelog(std::string_view markdown, std::string_view package, std::string_view maintainer);

}  // namespace docgen
