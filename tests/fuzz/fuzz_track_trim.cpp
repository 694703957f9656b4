// The silence remover on a fuzzed track. The WAV values agree with a plain walk over the RIFF
// chunks; a file that is no 16-bit PCM WAV file gets no output and a one-line log entry; the
// buffered scans agree with a plain unit-by-unit scan in every process mode, and the written
// track is exactly its header, the kept range of the input (zeros past its end) and the pad.
#include <algorithm>
#include <iterator>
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

// Lead and trail count silent units, not bytes. The keepStart and keepEnd values are byte offsets
// into the whole file, header included, and keepEnd is exclusive.
struct Reference {
  std::int64_t lead = 0, trail = 0, keepStart = 0, keepEnd = 0;
};

// Bytes outside the file count as zero, so a unit that reaches past the end is judged by the bytes
// that exist.
bool Silent(const FuzzBytes& file, std::int64_t at, std::int64_t unit) {
  for (std::int64_t i = at; i < at + unit; ++i) {
    if (i >= 0 && i < static_cast<std::int64_t>(file.size()) && file[static_cast<std::size_t>(i)] != 0) return false;
  }
  return true;
}

// The scan as the tool's design states it, one unit at a time.
Reference Scan(const FuzzBytes& file, std::int64_t h, std::int64_t s, std::int64_t u, ProcessMode mode) {
  Reference r;
  // Forward steps from the first unit and backward from the last, so the two grids differ when s
  // is no multiple of u. With h = 44, s = 10 and u = 4, forward tests offsets 44 and 48, backward
  // 50 and 46. When s is less than u, last lies before first and neither loop runs.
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
        // The found unit is kept whole. For 400 data bytes at 44 with sound in data bytes 100 to
        // 249 and u = 4, backward passes 37 silent units and stops at data offset 248, giving
        // keepEnd = 44 + 252 = 296.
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
      // An all-silent track gives an empty range at h. Lead then holds the full unit count and
      // trail stays 0, because the backward scan is not run.
      if (!forwardSound) {
        r.keepStart = r.keepEnd = h;
      } else {
        backward();
        // This happens when the grids differ: with h = 44, s = 10, u = 4 and sound in byte 44
        // alone, forward stops at 44 but backward tests 50 and 46 and finds nothing. The one unit
        // found is kept, 44 to 48.
        if (!backwardSound) r.keepEnd = r.keepStart + u;
      }
      break;
    case ProcessMode::StartOnly:
    case ProcessMode::SilenceToEnd:
      forward();
      // Since last is h + s - u, this is h + s: the range runs to the end of the data, including a
      // remainder shorter than a unit that forward did not test.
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

// Little-endian and sign-extended from the given width, with bytes past the end read as 0. A
// 16-bit FF FF gives -1, so callers that need the unsigned value must cast it back.
std::int64_t Le(const FuzzBytes& file, std::size_t at, int width) {
  std::uint64_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | (at + i < file.size() ? file[at + i] : 0);
  return width == 2 ? static_cast<std::int16_t>(value) : static_cast<std::int32_t>(value);
}

std::uint32_t U32(const FuzzBytes& file, std::size_t at) { return static_cast<std::uint32_t>(Le(file, at, 4)); }

bool TagAt(const FuzzBytes& file, std::size_t at, const char* tag) {
  return at + 4 <= file.size() && std::equal(tag, tag + 4, file.begin() + static_cast<std::ptrdiff_t>(at));
}

// Channels and rate keep the sign Le gives them, so a damaged header can make them negative. Start
// is the file offset of the first data byte.
struct WavValues {
  std::int64_t channels = 0, rate = 0, start = 0, size = 0;
};

// A plain walk over the chunks: the first "fmt " must be 16-bit PCM (tag 1, or 0xFFFE with the
// PCM sub-format) and come before "data"; the data runs to its length or the end of the file.
std::optional<WavValues> WalkChunks(const FuzzBytes& file) {
  static const std::uint8_t pcmGuid[16] = {1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
  if (file.size() < 12 || !TagAt(file, 0, "RIFF") || !TagAt(file, 8, "WAVE")) return std::nullopt;
  std::optional<WavValues> format;
  // The offset is 64 bits wide, so adding a chunk length of up to 0xFFFFFFFF carries it past the
  // end and stops the loop instead of wrapping round to an earlier chunk.
  for (std::uint64_t at = 12; at + 8 <= file.size();) {
    const std::uint64_t size = U32(file, at + 4), body = at + 8;
    if (TagAt(file, at, "data")) {
      if (!format) return std::nullopt;
      format->start = static_cast<std::int64_t>(body);
      // A length larger than the file is cut to what is there: in a 444-byte file with data
      // starting at 44, a stated 0xFFFFFFFF becomes 400.
      format->size = static_cast<std::int64_t>(std::min<std::uint64_t>(size, file.size() - body));
      return format;
    }
    // Once a format is accepted, a later "fmt " chunk is stepped over like an unknown one.
    if (TagAt(file, at, "fmt ") && !format) {
      if (size < 16 || body + 16 > file.size() || Le(file, body + 14, 2) != 16) return std::nullopt;
      // Le would give 0xFFFE as -2, so the cast is needed for the comparison below.
      const auto tag = static_cast<std::uint16_t>(Le(file, body, 2));
      const bool extensiblePcm = tag == 0xFFFE && size >= 40 && body + 40 <= file.size() &&
                                 std::equal(pcmGuid, pcmGuid + 16, file.begin() + static_cast<std::ptrdiff_t>(body + 24));
      if (tag != 1 && !extensiblePcm) return std::nullopt;
      format = WavValues{Le(file, body + 2, 2), Le(file, body + 4, 4), 0, 0};
    }
    // Chunks start on even offsets: a 5-byte body at offset 20 is followed by one pad byte, and
    // the next chunk starts at 26.
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace

std::vector<FuzzBytes> BenchkitFuzzSeeds() {
  auto put = [](FuzzBytes& bytes, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  auto chunk = [&](const char* id, const FuzzBytes& body) {
    FuzzBytes bytes(id, id + 4);
    put(bytes, static_cast<std::uint32_t>(body.size()), 4);
    bytes.insert(bytes.end(), body.begin(), body.end());
    if (body.size() % 2 == 1) bytes.push_back(0);
    return bytes;
  };
  auto fmt = [&](std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, bool extensible) {
    FuzzBytes body;
    put(body, extensible ? 0xFFFE : tag, 2);
    put(body, channels, 2);
    put(body, rate, 4);
    put(body, rate * channels * bits / 8, 4);
    put(body, static_cast<std::uint32_t>(channels * bits / 8), 2);
    put(body, bits, 2);
    if (extensible) {
      put(body, 22, 2);
      put(body, bits, 2);
      put(body, 3, 4);
      const FuzzBytes guid{0, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
      body.insert(body.end(), guid.begin(), guid.end());
      // In the extensible form the leading tag is 0xFFFE and the real one goes into the first byte
      // of the sub-format, at 16 + 2 + 2 + 4 = 24.
      body[24] = static_cast<std::uint8_t>(tag);
    }
    return chunk("fmt ", body);
  };
  auto riff = [&](const std::vector<FuzzBytes>& chunks) {
    FuzzBytes file{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const auto& c : chunks) file.insert(file.end(), c.begin(), c.end());
    const auto size = static_cast<std::uint32_t>(file.size() - 8);
    for (int i = 0; i < 4; ++i) file[4 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    return file;
  };
  FuzzBytes sound(400, 0);
  std::fill(sound.begin() + 100, sound.begin() + 250, 0x11);
  const FuzzBytes list = chunk("LIST", {'I', 'N', 'F', 'O', 'I', 'S', 'F', 'T', 3, 0, 0, 0, 'a', 'b', 0});
  FuzzBytes unknownLength = riff({fmt(1, 2, 44100, 16, false), chunk("data", sound)});
  // The data length lies at 40: 12 bytes of RIFF header, 24 of "fmt " chunk and 4 of "data" tag.
  for (int i = 40; i < 44; ++i) unknownLength[static_cast<std::size_t>(i)] = 0xFF;
  const FuzzBytes tracks[] = {
      riff({fmt(1, 2, 44100, 16, false), chunk("data", sound)}),
      riff({fmt(1, 1, 8000, 16, false), list, chunk("data", sound)}),
      riff({chunk("bext", FuzzBytes(5, 7)), fmt(1, 2, 96000, 16, true), chunk("data", sound)}),
      unknownLength,
      riff({fmt(3, 2, 44100, 32, false), chunk("fact", {1, 0, 0, 0}), chunk("data", sound)}),
      riff({fmt(1, 2, 44100, 24, true), chunk("data", sound)}),
  };
  std::vector<FuzzBytes> seeds;
  std::size_t next = 0;
  // Each seed is a settings byte, a pad byte and a whole track, the layout the target reads back.
  // The tracks are taken in turn, starting over after the last. Shifted right by 2 and taken
  // modulo 5, these settings reach all five mode values.
  for (std::uint8_t settings : {0x00, 0x10, 0x22, 0x43, 0x14, 0x05, 0x53, 0x08, 0x0c}) {
    FuzzBytes seed{settings, static_cast<std::uint8_t>(settings & 1)};
    const FuzzBytes& track = tracks[next++ % std::size(tracks)];
    seed.insert(seed.end(), track.begin(), track.end());
    seeds.push_back(seed);
  }
  return seeds;
}

// The chunk walk and the plain scan are computed first. The tool's reader and scanner are compared
// with them directly, then TrimTracks runs on the same file and its output is held against the
// same values.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const TrackFormat inputFormat = (data[0] & 0x01) ? TrackFormat::Raw : TrackFormat::Wav;
  const TrackFormat outputFormat = (data[0] & 0x02) ? TrackFormat::Raw : TrackFormat::Wav;
  const auto mode = static_cast<ProcessMode>((data[0] >> 2) % 5);
  const bool pad = data[1] & 1;
  const FuzzBytes track(data + 2, data + size);

  // A raw track has no header to read, so it counts as 16-bit stereo at 44100 from its first byte.
  // For WAV input the walk replaces this.
  std::optional<WavValues> values = WavValues{2, 44100, 0, static_cast<std::int64_t>(track.size())};
  if (inputFormat == TrackFormat::Wav) values = WalkChunks(track);
  const std::int64_t channels = values ? values->channels : 0, rate = values ? values->rate : 0;
  const std::int64_t h = values ? values->start : 0, s = values ? values->size : 0;
  // A unit is one stereo frame of 4 bytes; with any other channel count it is a single 2-byte
  // sample.
  const std::int64_t unit = channels == 2 ? 4 : 2;
  if (pad && channels * rate * 8 > (4 << 20)) return 0;  // padding to 4 seconds of a huge rate only writes zeros slowly

  fuzzing::ClearWorkFolder();
  // These relative paths work because ClearWorkFolder has made the work folder current.
  std::filesystem::create_directories("in");
  std::filesystem::create_directories("out");
  const std::string inputName = inputFormat == TrackFormat::Wav ? "in/t.wav" : "in/t.raw";
  fuzzing::WriteFile(inputName, track.data(), track.size());

  platform::BinaryFile input(inputName, platform::BinaryFile::Mode::Read);
  const auto read = hushcut::ReadTrackValues(input, inputFormat);
  fuzzing::Require(read.has_value() == values.has_value(), "a 16-bit PCM WAV file as the chunk walk finds it");
  if (read) {
    fuzzing::Require(read->channels == channels && read->sampleRate == rate && read->dataStart == h && read->dataSize == s,
                     "values agree with the chunk walk");
  }
  const Reference expected = Scan(track, h, s, unit, mode);
  if (values) {
    const auto scanned = hushcut::ScanTrack(input, static_cast<std::int16_t>(channels), static_cast<std::int32_t>(h), static_cast<std::int32_t>(s), mode);
    fuzzing::Require(scanned.leadCount == expected.lead && scanned.trailCount == expected.trail, "counts agree with the plain scan");
    fuzzing::Require(scanned.keepStart == expected.keepStart && scanned.keepEnd == expected.keepEnd, "range agrees with the plain scan");
  }
  input.Close();

  hushcut::TrimSettings settings;
  settings.inputFolder = (fuzzing::WorkFolder() / "in").string();
  settings.outputFolder = (fuzzing::WorkFolder() / "out").string();
  settings.inputFormat = inputFormat;
  settings.outputFormat = outputFormat;
  settings.mode = mode;
  settings.pad = pad;
  settings.deleteInputs = !values;  // a file that is not trimmed is never deleted
  FuzzBytes buffer(shared::kBlockSize);
  fuzzing::QuietUi ui;
  try {
    hushcut::TrimTracks(settings, buffer, ui);
  } catch (const platform::RuntimeError& error) {
    // A damaged header may overflow a 32-bit value or divide by a zero rate; nothing else fails.
    fuzzing::Require(error.Number() == platform::ErrorNumber::Overflow || error.Number() == platform::ErrorNumber::DivisionByZero,
                     "only overflow or a zero rate fail");
    return 0;
  }
  if (!values) {
    fuzzing::Require(std::filesystem::is_empty(fuzzing::WorkFolder() / "out"), "no output for a file that is not trimmed");
    // Deleting inputs was switched on for just this case, so the check shows that the setting does
    // not reach a file left untrimmed.
    fuzzing::Require(fuzzing::ReadFile(fuzzing::WorkFolder() / inputName) == track, "a file that is not trimmed stays");
    const FuzzBytes log = fuzzing::ReadFile(fuzzing::WorkFolder() / "in/hushcut.log");
    const std::string line = std::string("t.wav\r\n") + hushcut::kNotTrimmedLine + "\r\n\r\n";
    fuzzing::Require(log == FuzzBytes(line.begin(), line.end()), "one line tells why it was left");
    return 0;
  }

  const std::int64_t kept = std::max<std::int64_t>(0, expected.keepEnd - expected.keepStart);
  std::int64_t padBytes = 0;
  // This mode comes before the pad setting and overrides it: the tail is exactly the leading
  // silence that was cut.
  if (mode == ProcessMode::SilenceToEnd) {
    padBytes = expected.lead * unit;
  } else if (pad && kept < channels * rate * 8) {
    // The factor 8 is 4 seconds at 2 bytes a sample. Stereo at 44100 needs 352800 bytes, so 152
    // kept bytes get 352648 of padding. A zero or negative product adds none.
    padBytes = channels * rate * 8 - kept;
  }
  const FuzzBytes output = fuzzing::ReadFile(fuzzing::WorkFolder() / (outputFormat == TrackFormat::Wav ? "out/t.wav" : "out/t.raw"));
  const std::int64_t outHeader = outputFormat == TrackFormat::Wav ? 44 : 0;
  // This must come before the byte checks, which index the output up to this length.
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
    // The RIFF length leaves out its own first 8 bytes, hence 44 - 8 = 36 more than the data: 152
    // data bytes give 188.
    fuzzing::Require(Le(output, 40, 4) == kept + padBytes && Le(output, 4, 4) == kept + padBytes + 36, "header lengths");
    fuzzing::Require(Le(output, 22, 2) == channels && Le(output, 24, 4) == rate, "header format");
  }
  // Whole units are required because an all-silent track with a remainder loses it: 10 silent
  // bytes in units of 4 come back as 8.
  if (mode == ProcessMode::SilenceToEnd && s >= 0 && s % unit == 0) {
    fuzzing::Require(kept + padBytes == s, "moving the leading silence to the end keeps the length");
  }
  return 0;
}
