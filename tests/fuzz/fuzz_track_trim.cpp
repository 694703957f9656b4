// The silence remover on a fuzzed track. The buffered scans agree with a plain unit-by-unit
// scan in every process mode, and the written track is exactly its header, the kept range of
// the input (zeros past its end) and the pad.
#include <algorithm>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "platform/binary_file.h"
#include "platform/runtime_error.h"
#include "shared/job_ui.h"
#include "trim_job.h"

namespace {

using hushcut::ProcessMode;
using hushcut::TrackFormat;

struct Reference {
  std::int64_t lead = 0, trail = 0, keepStart = 0, keepEnd = 0;
};

bool Silent(const FuzzBytes& file, std::int64_t at, std::int64_t unit) {
  for (std::int64_t i = at; i < at + unit; ++i) {
    if (i >= 0 && i < static_cast<std::int64_t>(file.size()) && file[static_cast<std::size_t>(i)] != 0) return false;
  }
  return true;
}

// The scan as the tool's design states it, one unit at a time.
Reference Scan(const FuzzBytes& file, std::int64_t h, std::int64_t s, std::int64_t u, ProcessMode mode) {
  Reference r;
  const std::int64_t first = h, last = h + s - u;
  bool forwardSound = false, backwardSound = false;
  auto forward = [&] {
    for (std::int64_t p = first; p <= last; p += u) {
      if (!Silent(file, p, u)) {
        r.keepStart = p;
        forwardSound = true;
        return;
      }
      ++r.lead;
    }
  };
  auto backward = [&] {
    for (std::int64_t q = last; q >= first; q -= u) {
      if (!Silent(file, q, u)) {
        r.keepEnd = q + u;
        backwardSound = true;
        return;
      }
      ++r.trail;
    }
  };
  switch (mode) {
    case ProcessMode::StartAndEnd:
      forward();
      if (!forwardSound) {
        r.keepStart = r.keepEnd = h;
      } else {
        backward();
        if (!backwardSound) r.keepEnd = r.keepStart + u;
      }
      break;
    case ProcessMode::StartOnly:
    case ProcessMode::SilenceToEnd:
      forward();
      r.keepEnd = last + u;
      if (!forwardSound) r.keepStart = r.keepEnd = h;
      break;
    case ProcessMode::EndOnly:
      backward();
      r.keepStart = h;
      if (!backwardSound) r.keepStart = r.keepEnd = h;
      break;
    case ProcessMode::None:
      r.keepStart = h;
      r.keepEnd = last + u;
      break;
  }
  return r;
}

std::int64_t Le(const FuzzBytes& file, std::size_t at, int width) {
  std::uint64_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | (at + i < file.size() ? file[at + i] : 0);
  return width == 2 ? static_cast<std::int16_t>(value) : static_cast<std::int32_t>(value);
}

}  // namespace

std::vector<FuzzBytes> BenchkitFuzzSeeds() {
  auto wav = [](std::int16_t channels, std::int32_t rate, FuzzBytes data) {
    FuzzBytes file(44, 0);
    file[22] = static_cast<std::uint8_t>(channels);
    for (int i = 0; i < 4; ++i) file[24 + i] = static_cast<std::uint8_t>(rate >> (8 * i));
    for (int i = 0; i < 4; ++i) file[40 + i] = static_cast<std::uint8_t>(data.size() >> (8 * i));
    file.insert(file.end(), data.begin(), data.end());
    return file;
  };
  FuzzBytes sound(400, 0);
  std::fill(sound.begin() + 100, sound.begin() + 250, 0x11);
  std::vector<FuzzBytes> seeds;
  for (std::uint8_t settings : {0x00, 0x11, 0x22, 0x43, 0x14, 0x05, 0x53}) {
    FuzzBytes seed{settings, static_cast<std::uint8_t>(settings & 1)};
    const FuzzBytes track = (settings & 0x10) ? wav(1, 8000, sound) : wav(2, 44100, sound);
    seed.insert(seed.end(), track.begin(), track.end());
    seeds.push_back(seed);
  }
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const TrackFormat inputFormat = (data[0] & 0x01) ? TrackFormat::Raw : TrackFormat::Wav;
  const TrackFormat outputFormat = (data[0] & 0x02) ? TrackFormat::Raw : TrackFormat::Wav;
  const auto mode = static_cast<ProcessMode>((data[0] >> 2) % 5);
  const bool pad = data[1] & 1;
  const FuzzBytes track(data + 2, data + size);

  const std::int64_t h = inputFormat == TrackFormat::Wav ? 44 : 0;
  const std::int64_t channels = inputFormat == TrackFormat::Wav ? Le(track, 22, 2) : 2;
  const std::int64_t rate = inputFormat == TrackFormat::Wav ? Le(track, 24, 4) : 44100;
  const std::int64_t s = inputFormat == TrackFormat::Wav ? Le(track, 40, 4) : static_cast<std::int64_t>(track.size());
  if (s > (4 << 20)) return 0;  // a header claiming megabytes past the file's end only makes zeros slowly
  const std::int64_t unit = channels == 2 ? 4 : 2;
  if (pad && channels * rate * 8 > (4 << 20)) return 0;  // padding to 4 seconds of a huge rate only writes zeros slowly

  fuzzing::ClearWorkFolder();
  std::filesystem::create_directories("in");
  std::filesystem::create_directories("out");
  const std::string inputName = inputFormat == TrackFormat::Wav ? "in/t.wav" : "in/t.raw";
  fuzzing::WriteFile(inputName, track.data(), track.size());

  platform::BinaryFile input(inputName, platform::BinaryFile::Mode::Read);
  const Reference expected = Scan(track, h, s, unit, mode);
  const auto scanned = channels == 2 ? hushcut::ScanStereo(input, static_cast<std::int32_t>(h), static_cast<std::int32_t>(s), mode)
                                     : hushcut::ScanMono(input, static_cast<std::int32_t>(h), static_cast<std::int32_t>(s), mode);
  input.Close();
  fuzzing::Require(scanned.leadCount == expected.lead && scanned.trailCount == expected.trail, "counts agree with the plain scan");
  fuzzing::Require(scanned.keepStart == expected.keepStart && scanned.keepEnd == expected.keepEnd, "range agrees with the plain scan");

  hushcut::TrimSettings settings;
  settings.inputFolder = (fuzzing::WorkFolder() / "in").string();
  settings.outputFolder = (fuzzing::WorkFolder() / "out").string();
  settings.inputFormat = inputFormat;
  settings.outputFormat = outputFormat;
  settings.mode = mode;
  settings.pad = pad;
  FuzzBytes buffer(hushcut::kCopyBlockSize);
  fuzzing::QuietUi ui;
  try {
    hushcut::TrimTracks(settings, buffer, ui);
  } catch (const platform::RuntimeError& error) {
    // A damaged header may overflow a 32-bit value or divide by a zero rate; nothing else fails.
    fuzzing::Require(error.Number() == platform::ErrorNumber::Overflow || error.Number() == platform::ErrorNumber::DivisionByZero,
                     "only overflow or a zero rate fail");
    return 0;
  }

  const std::int64_t kept = std::max<std::int64_t>(0, expected.keepEnd - expected.keepStart);
  std::int64_t padBytes = 0;
  if (mode == ProcessMode::SilenceToEnd) {
    padBytes = expected.lead * unit;
  } else if (pad && kept < channels * rate * 8) {
    padBytes = channels * rate * 8 - kept;
  }
  const FuzzBytes output = fuzzing::ReadFile(fuzzing::WorkFolder() / (outputFormat == TrackFormat::Wav ? "out/t.wav" : "out/t.raw"));
  const std::int64_t outHeader = outputFormat == TrackFormat::Wav ? 44 : 0;
  fuzzing::Require(static_cast<std::int64_t>(output.size()) == outHeader + kept + padBytes, "output length");
  bool copied = true;
  for (std::int64_t i = 0; i < kept && copied; ++i) {
    const std::int64_t from = expected.keepStart + i;
    const std::uint8_t want = from < static_cast<std::int64_t>(track.size()) ? track[static_cast<std::size_t>(from)] : 0;
    copied = output[static_cast<std::size_t>(outHeader + i)] == want;
  }
  fuzzing::Require(copied, "kept bytes copied");
  fuzzing::Require(std::all_of(output.begin() + outHeader + kept, output.end(), [](std::uint8_t b) { return b == 0; }), "pad is zeros");
  if (outputFormat == TrackFormat::Wav) {
    fuzzing::Require(Le(output, 40, 4) == kept + padBytes && Le(output, 4, 4) == kept + padBytes + 36, "header lengths");
    fuzzing::Require(Le(output, 22, 2) == channels && Le(output, 24, 4) == rate, "header format");
  }
  if (mode == ProcessMode::SilenceToEnd && s >= 0 && s % unit == 0) {
    fuzzing::Require(kept + padBytes == s, "moving the leading silence to the end keeps the length");
  }
  return 0;
}
