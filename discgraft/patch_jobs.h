#pragma once
// The patcher's four jobs. Each changes the destination image in place, a few bytes at a time,
// and opens what it needs for the job's length only: the list file, the source image for
// reading, the destination for reading and writing (never created, never shortened).
//
// List items that name no record show "No entry for NAME found!" and the job goes on with the
// next item. An image without a root directory shows "CDFS not found!" and the job returns
// EndTool: the caller must end the whole tool at once. Every other failure (an unreadable file,
// a trim count longer than a name, an overflow) is a platform::RuntimeError.

#include <string>

#include "shared/job_ui.h"

namespace discgraft {

enum class JobEnd {
  Finished,
  EndTool,  // "CDFS not found!" was shown
};

// "LBA / Size", on the destination alone: for each name of the list, the record of the name
// with its last `trimText` characters replaced by `extension` gets the extent location and data
// length of the name's own record.
[[nodiscard]] JobEnd PatchExtents(const std::string& listPath, const std::string& destPath, const std::string& trimText,
                                  const std::string& extension, shared::JobUi& ui);

// "File Dates": the recording date of each listed file's record, from source to destination.
[[nodiscard]] JobEnd PatchFileDates(const std::string& listPath, const std::string& sourcePath, const std::string& destPath,
                                    shared::JobUi& ui);

// "Folder Dates": the recording date of each listed folder's record, then of the "." and ".."
// records of the root and of as many directories as the list names, in the order they lie.
[[nodiscard]] JobEnd PatchFolderDates(const std::string& listPath, const std::string& sourcePath, const std::string& destPath,
                                      shared::JobUi& ui);

// "Volume Desc": the identifiers and dates of the primary volume descriptor from source to
// destination, sector 18 of the destination cleared, and the destination's volume space size
// set from its length.
void PatchVolumeDescriptor(const std::string& sourcePath, const std::string& destPath);

}  // namespace discgraft
