#pragma once
// Pieces the patcher's jobs share: the root search with its message, the per-item message, and
// moving a few bytes from one image to another.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/binary_file.h"
#include "shared/job_ui.h"

namespace discgraft {

// The image's root position, or none after "CDFS not found!" was shown.
std::optional<std::int32_t> FindRootOrSay(platform::BinaryFile& image, shared::JobUi& ui);

// "No entry for NAME found!"
void SayNoEntry(shared::JobUi& ui, const std::string& name);

// Reads count bytes of `from` at fromOffset (zeros past its end) and writes them into `to`.
void CopyFew(platform::BinaryFile& from, std::int64_t fromOffset, platform::BinaryFile& to, std::int64_t toOffset,
             std::size_t count);

}  // namespace discgraft
