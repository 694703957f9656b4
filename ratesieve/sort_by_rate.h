#pragma once
// The ADX sample-rate grouper's job: every "*.adx" file of a folder moves into a sub-folder
// named by its sample rate (the low 16 bits, as bytes 10 and 11 give them) and, when asked, its
// channel count: 44100, 22050_1, ...

#include <cstdint>
#include <span>
#include <string>

#include "shared/job_ui.h"

namespace ratesieve {

// The sub-folder for a file whose first bytes are `header` (bytes past its end read as 0):
// the rate key in decimal, then "_" and the channel count when byChannels.
std::string SubFolderName(std::span<const std::uint8_t> header, bool byChannels);

// Makes the folder text's drive and then the folder current, and moves each "*.adx" file of
// it, in name order, into its sub-folder under its own name. A missing sub-folder is created.
// Nothing is ever replaced: a name already taken in the sub-folder, a plain file bearing the
// sub-folder's name, or any other failure is a run-time error, and the files moved until then
// stay moved. Its progress is the files moved, of those listed.
void SortFolder(const std::string& folderText, bool byChannels, shared::JobProgress& progress = shared::NoProgress());

}  // namespace ratesieve
