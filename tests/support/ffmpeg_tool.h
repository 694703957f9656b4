#pragma once
// ffmpeg as an independent maker and reader of audio files for tests.

#include <optional>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace testing_support {

// The path of ffmpeg, or none when it is not installed.
std::optional<std::string> FfmpegPath();

// Runs ffmpeg quietly (no banner, errors only, no standard input) with args; what it writes to
// standard output is in the result. Throws when ffmpeg is missing or fails.
ProgramResult RunFfmpeg(const std::vector<std::string>& args);

}  // namespace testing_support
