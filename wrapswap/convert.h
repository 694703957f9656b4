#pragma once
// The ADX/SFA format switcher's job: turns the streams of a folder from the ADX form
// (CRI mark at 30) into the SFA form (mark at 282 behind 252 zero bytes) or back. The stream
// data is copied unchanged; of the header only the mark offset field (bytes 2 and 3) changes.

#include <cstdint>
#include <span>
#include <string>

#include "shared/block_buffer.h"
#include "shared/job_ui.h"

namespace wrapswap {

enum class Direction { ToSfa, ToAdx };

// Makes the folder (as typed) and its drive current, then converts every file there that
// matches "*.adx" (ToSfa) or "*.sfa" (ToAdx), from one listing made before anything is written. A source whose output name is that of
// another source or of an earlier output of the run is skipped. With deleteConverted, puts
// the outputs on the disk and then deletes the sources that were converted; skipped ones
// always stay. Failures are run-time errors; one before the delete step leaves every source
// in place. Its progress is the sources converted (and then deleted), of those listed.
void ConvertFolder(const std::string& folderText, Direction direction, bool deleteConverted, std::span<std::uint8_t> block,
                   shared::JobProgress& progress = shared::NoProgress());

// Converts one source of the current folder. Returns false, writing nothing, when the source
// does not hold "(c)CRI" exactly at 30 (ToSfa) or 282 (ToAdx). An existing output is replaced
// whole: nothing of it stays behind the new content.
bool ConvertFile(Direction direction, const std::string& sourceName, std::span<std::uint8_t> block);

// The source name without its last three characters, then "sfa" (ToSfa) or "adx" (ToAdx).
std::string OutputNameOf(Direction direction, const std::string& sourceName);

}  // namespace wrapswap
