#pragma once
// The patcher's messages, as each job shows them: "CDFS not found!" when an image has no root
// directory, and "No entry for NAME found!" for a list item that names no record.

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

}  // namespace discgraft
