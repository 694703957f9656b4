#pragma once
// The AFS archive builder's job: an archive of the files an ALS list names, written beside
// the list under the list's name with the extension "afs".

#include <cstdint>
#include <span>
#include <string>

#include "platform/binary_file.h"
#include "shared/job_ui.h"

namespace stackbind {

// listPath: full path of an existing list; standard: the standard form (data from 524288,
// boundary 2048), else the compact form with the boundary read from boundaryText. Makes the
// list's folder current. Failures are run-time errors; those found while the list is read or
// the layout is worked out (a missing or unreadable member, an empty item, more than 65535
// names, a list name shorter than three characters, a boundary or layout past 32 bits) come
// before the older archive is touched. The members are copied through block (any length; the
// window's is shared::kBlockSize bytes), whose bytes need no particular content. Its progress
// is the archive's bytes written, of its length.
void BuildArchive(const std::string& listPath, bool standard, const std::string& boundaryText, std::span<std::uint8_t> block,
                  shared::JobProgress& progress = shared::NoProgress());

// Appends zeros at position until it is a multiple of boundary (> 1); moves position there.
void PadToBoundary(platform::BinaryFile& archive, std::int32_t& position, std::int32_t boundary);

}  // namespace stackbind
