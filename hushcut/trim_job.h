#pragma once
// The trim job: every WAV or RAW track of the input folder is scanned for digital silence and
// written into the output folder without it (optionally padded to 4 seconds, or with its
// leading silence moved to its end), and each track gets a block of lines in the log
// "hushcut.log" of the input folder. At the end the inputs can be deleted.

#include <cstdint>
#include <span>
#include <string>

#include "shared/block_buffer.h"
#include "shared/job_ui.h"
#include "track_scan.h"

namespace hushcut {

inline constexpr const char* kLogName = "hushcut.log";
// The log's line for a WAV input that is no 16-bit PCM WAV file.
inline constexpr const char* kNotTrimmedLine = "Not a 16-bit PCM WAV file, left as it was.";

struct TrimSettings {
  std::string inputFolder;   // as typed: its drive and then itself become current
  std::string outputFolder;  // as typed; a relative one is taken from the input folder
  TrackFormat inputFormat = TrackFormat::Wav;
  TrackFormat outputFormat = TrackFormat::Wav;
  ProcessMode mode = ProcessMode::StartAndEnd;
  bool pad = true;  // pad tracks under 4 seconds (read in every mode but "Silence to End")
  bool deleteInputs = false;
  std::string decimalSeparator = ".";  // of the seconds in the log
};

// What a finished job leaves the window.
struct TrimResult {
  std::string logFolder;  // the host folder of the log kLogName: the input folder
};

// Runs the whole job. copyBuffer (shared::kBlockSize bytes) carries every block of every track.
// The caption shows "N Files Remaining" while tracks are written and "Hushcut" at the end;
// pending events run after each track; its progress is the tracks done. A WAV input that is no 16-bit PCM WAV file gets no
// output, the line kNotTrimmedLine in the log, and is never deleted; neither is a track whose
// output name another track of the run already took (its log block says so). Deleted inputs go
// only once the outputs are on the disk. Failures (a missing folder, more than 32767 tracks, an
// overflow from a damaged header, ...) are run-time errors naming the file or folder concerned;
// what was written stays.
TrimResult TrimTracks(const TrimSettings& settings, std::span<std::uint8_t> copyBuffer, shared::JobUi& ui);

}  // namespace hushcut
