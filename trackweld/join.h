#pragma once
// The disc image assembler's job: "fixed.iso" of the input folder, zero filling and the first
// track image numbered 05 or above, joined into one image of exactly kImageSize bytes that
// ends with the track, written as "fixed.iso" behind the output prefix.

#include <cstdint>
#include <span>
#include <string>

#include "shared/job_ui.h"

namespace trackweld {

// 549150 sectors of 2048 bytes.
inline constexpr std::int32_t kImageSize = 1124659200;

// The name of the first track image of the current folder: "track" + n with at least two
// digits + ".iso", for n = 5, 6, 7 ... The 16-bit counter overflows (run-time error 6) when
// there is none; the report names the last name tried inside folder (the text the current
// folder was made from).
std::string FindTrack(const std::string& folder);

// inputFolder is made current (its drive first); outputPrefix is put directly in front of the
// output's file names, so a folder must end with a backslash. block is the window's block
// buffer. With cleanup, the image is put on the disk, "bootfile.bin" then moves behind the
// output prefix and "header.iso" and "fixed.iso" of the input folder are deleted, except that
// when the image is the input's own "fixed.iso", "bootfile.bin" stays where it is and the
// image just built is never deleted. Failures are run-time errors and leave what was written.
// Its progress is the image's bytes, of kImageSize.
void Join(const std::string& inputFolder, const std::string& outputPrefix, bool cleanup, std::span<std::uint8_t> block,
          shared::JobProgress& progress = shared::NoProgress());

}  // namespace trackweld
