#include "trim_job.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "display_name.h"
#include "log_numbers.h"
#include "pcm_rates.h"
#include "platform/checked_math.h"
#include "platform/error_subject.h"
#include "platform/file_ops.h"
#include "platform/listing.h"
#include "platform/name_set.h"
#include "platform/paths.h"
#include "platform/runtime_error.h"
#include "platform/text_file.h"
#include "platform/unicode.h"
#include "shared/text/path_text.h"
#include "wav_header.h"

namespace hushcut {

namespace {

using platform::BinaryFile;
using platform::CheckedAdd;
using platform::CheckedMul;
using platform::CheckedSub;

struct TrackOutcome {
  TrackValues values;  // dataSize: the final length of the output's audio data
  ScanResult scan;
  std::int32_t padBytes = 0;
};

std::int32_t HeaderSizeOf(TrackFormat format) { return format == TrackFormat::Wav ? kWavHeaderSize : 0; }

// Copies keepStart..keepEnd of the input behind the output's header, in whole blocks through
// the block buffer and one last piece of the remaining length; bytes past the end of the input
// arrive as zeros. Returns the length copied.
std::int32_t CopyKeptData(BinaryFile& input, BinaryFile& output, const ScanResult& scan, std::int32_t outHeaderSize,
                          std::span<std::uint8_t> copyBuffer) {
  // A range that ends before its start holds nothing, so the pad and the header count from zero.
  const std::int32_t dataSize = std::max(std::int32_t{0}, CheckedSub(scan.keepEnd, scan.keepStart));
  const std::int32_t blocks = dataSize / static_cast<std::int32_t>(shared::kBlockSize);
  const std::int32_t tail = dataSize % static_cast<std::int32_t>(shared::kBlockSize);
  input.Seek(scan.keepStart);
  output.Seek(outHeaderSize);
  const auto block = copyBuffer.first(shared::kBlockSize);
  for (std::int32_t i = 0; i < blocks; ++i) {
    input.ReadNextPadded(block);
    output.WriteNext(block);
  }
  if (tail > 0) {
    const auto piece = copyBuffer.first(static_cast<std::size_t>(tail));
    input.ReadNextPadded(piece);
    output.WriteNext(piece);
  }
  return dataSize;
}

// The zeros added behind the kept data: in "Silence to End" exactly the bytes left out at the
// start, so the track keeps its length with its leading silence moved to its end; otherwise
// what brings a track under 4 seconds to exactly 4 seconds, when padding is asked for.
std::int32_t PadFor(const TrackOutcome& track, std::int32_t dataSize, const TrimSettings& settings) {
  const TrackValues& v = track.values;
  const std::int32_t fourSecondBytes = CheckedMul(BytesPerSecond(v.channels, v.sampleRate), 4);
  if (settings.mode == ProcessMode::SilenceToEnd) return CheckedMul(track.scan.leadCount, ScanUnitOf(v.channels));
  if (dataSize < fourSecondBytes && settings.pad) return CheckedSub(fourSecondBytes, dataSize);
  return 0;
}

// The output's bare name: the input's without its last three characters, then the extension of
// the output format in lower case.
std::string OutputNameOf(const std::string& name, const TrimSettings& settings) {
  return shared::WithExtension(name, settings.outputFormat == TrackFormat::Wav ? "wav" : "raw");
}

// None for a WAV input that is no 16-bit PCM WAV file: it gets no output.
std::optional<TrackOutcome> TrimTrack(const std::string& name, const std::string& outputPath, const TrimSettings& settings,
                                      std::span<std::uint8_t> copyBuffer) {
  BinaryFile input(name, BinaryFile::Mode::Read);
  TrackOutcome track;
  if (auto values = ReadTrackValues(input, settings.inputFormat)) {
    track.values = *values;
  } else {
    input.Close();
    return std::nullopt;
  }
  const std::int32_t outHeaderSize = HeaderSizeOf(settings.outputFormat);
  // An older file of exactly this name goes; one spelt otherwise is not this output. The output
  // is made empty all the same, so nothing of an older one can stay behind the new track.
  if (platform::IsOrdinaryFileExactly(outputPath)) platform::DeleteFile(outputPath);
  BinaryFile output(outputPath, BinaryFile::Mode::CreateTruncate);

  TrackValues& v = track.values;
  track.scan = ScanTrack(input, v.channels, v.dataStart, v.dataSize, settings.mode);

  v.dataSize = CopyKeptData(input, output, track.scan, outHeaderSize, copyBuffer);
  track.padBytes = PadFor(track, v.dataSize, settings);
  if (track.padBytes != 0) output.WriteZeros(output.Position(), track.padBytes);
  v.dataSize = CheckedAdd(v.dataSize, track.padBytes);

  if (outHeaderSize == kWavHeaderSize) output.Write(0, EncodeWavHeader(v.channels, v.sampleRate, v.dataSize));
  output.Close();
  input.Close();
  return track;
}

std::string SecondsAndSamples(double seconds, const std::string& samples, const std::string& separator) {
  return FormatThousandths(seconds, separator) + "s (" + samples + " samples) have been ";
}

// A track's log block when it got no output: its name and why.
void WriteUntrimmedEntry(platform::TextFileWriter& log, const std::string& name, const std::string& why) {
  log.WriteLine(name);
  log.WriteLine(why);
  log.WriteLine("");
}

void WriteLogEntry(platform::TextFileWriter& log, const std::string& name, const std::optional<TrackOutcome>& trimmed,
                   const std::string& separator) {
  if (!trimmed) return WriteUntrimmedEntry(log, name, kNotTrimmedLine);
  log.WriteLine(name);
  const TrackOutcome& track = *trimmed;
  const TrackValues& v = track.values;
  const ScanResult& scan = track.scan;
  log.WriteLine(SecondsAndSamples(Quotient(scan.leadCount, v.sampleRate), std::to_string(scan.leadCount), separator) +
                "removed from the beginning.");
  log.WriteLine(SecondsAndSamples(Quotient(scan.trailCount, v.sampleRate), std::to_string(scan.trailCount), separator) +
                "removed from the end.");
  if (track.padBytes > 0) {
    const std::int32_t bytesPerSecond = BytesPerSecond(v.channels, v.sampleRate);
    const std::int16_t bytesPerFrame = BytesPerFrame(v.channels);
    log.WriteLine(SecondsAndSamples(Quotient(track.padBytes, bytesPerSecond), FormatPlainNumber(Quotient(track.padBytes, bytesPerFrame)),
                                    separator) +
                  "added to the end.");
  }
  log.WriteLine("");
}

}  // namespace

TrimResult TrimTracks(const TrimSettings& settings, std::span<std::uint8_t> copyBuffer, shared::JobUi& ui) {
  if (copyBuffer.size() < shared::kBlockSize) throw platform::RuntimeError(platform::ErrorNumber::InternalError, "copy buffer too small");
  platform::EnterFolder(settings.inputFolder);
  TrimResult result{platform::Utf8OfPath(platform::CurrentFolder())};
  platform::TextFileWriter log(kLogName);

  const char* pattern = settings.inputFormat == TrackFormat::Wav ? "*.wav" : "*.raw";
  // The whole list comes first: a count past 16 bits stops the job before any track is written.
  std::vector<std::string> fileList;
  std::int16_t fileCount = 0;
  for (auto& name : platform::FindOrdinaryFiles(pattern)) {
    fileList.push_back(std::move(name));
    fileCount = platform::NamingSubject(settings.inputFolder, [&] { return CheckedAdd(fileCount, std::int16_t{1}); });
  }

  // The outputs of this run, in the output folder: a track whose output would replace one
  // (track.WAV after track.wav, both giving track.wav) is not trimmed, and is never deleted.
  platform::RunFiles outputs;
  std::vector<std::string> trimmed, outputPaths;  // what "Delete trimmed files" may delete, and their outputs
  for (std::int32_t i = 0; i < fileCount; ++i) {
    ui.SetCaption(std::to_string(fileCount - i) + " Files Remaining");
    const std::string& name = fileList[static_cast<std::size_t>(i)];
    const std::string outputName = OutputNameOf(name, settings);
    const bool tried = outputs.WriteUnlessReplacing({outputName}, [&] {
      // An overflow or a zero sample rate names the track it came from.
      return platform::NamingSubject(name, [&] {
        std::string outputPath = shared::AddBackslash(settings.outputFolder) + outputName;
        const std::optional<TrackOutcome> track = TrimTrack(name, outputPath, settings, copyBuffer);
        WriteLogEntry(log, name, track, settings.decimalSeparator);
        if (!track) return false;
        trimmed.push_back(name);
        outputPaths.push_back(std::move(outputPath));
        return true;
      });
    });
    if (!tried) WriteUntrimmedEntry(log, name, "Not trimmed: another track of this run has the output name " + outputName + ".");
    ui.ProcessPendingEvents();
  }
  log.Close();

  if (settings.deleteInputs) {
    // The outputs are on the disk before the inputs, their only other copy, go.
    if (!outputPaths.empty()) platform::FlushFiles(outputPaths);
    for (const auto& name : trimmed) {
      if (platform::IsOrdinaryFileExactly(name)) platform::DeleteFile(name);
    }
  }
  ui.SetCaption(kDisplayName);
  return result;
}

}  // namespace hushcut
