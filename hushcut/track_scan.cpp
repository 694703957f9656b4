#include "track_scan.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/checked_math.h"
#include "wav_layout.h"

namespace hushcut {

namespace {

using platform::CheckedAdd;
using platform::CheckedNarrow;
using platform::CheckedSub;

// The ends of a track are read in pieces of this size, never unit by unit.
constexpr std::int64_t kScanPiece = 65536;

// The offset of the first non-zero byte in [from, to). Bytes past the end of the file are
// zeros, so they are not read.
std::optional<std::int64_t> FirstSoundByte(platform::BinaryFile& input, std::int64_t from, std::int64_t to) {
  to = std::min(to, input.Length());
  std::vector<std::uint8_t> piece(static_cast<std::size_t>(std::min(kScanPiece, std::max<std::int64_t>(to - from, 0))));
  for (std::int64_t position = from; position < to;) {
    const auto size = static_cast<std::size_t>(std::min(kScanPiece, to - position));
    const std::size_t got = input.ReadSome(position, std::span(piece.data(), size));
    const auto end = piece.begin() + static_cast<std::ptrdiff_t>(got);
    const auto hit = std::find_if(piece.begin(), end, [](std::uint8_t b) { return b != 0; });
    if (hit != end) return position + (hit - piece.begin());
    if (got < size) break;  // the file ended early: the rest reads as zeros
    position += static_cast<std::int64_t>(size);
  }
  return std::nullopt;
}

// The offset of the last non-zero byte in [from, to), read from the end backwards.
std::optional<std::int64_t> LastSoundByte(platform::BinaryFile& input, std::int64_t from, std::int64_t to) {
  to = std::min(to, input.Length());
  std::vector<std::uint8_t> piece(static_cast<std::size_t>(std::min(kScanPiece, std::max<std::int64_t>(to - from, 0))));
  for (std::int64_t pieceEnd = to; pieceEnd > from;) {
    const std::int64_t position = std::max(from, pieceEnd - kScanPiece);
    const auto size = static_cast<std::size_t>(pieceEnd - position);
    const std::size_t got = input.ReadSome(position, std::span(piece.data(), size));
    for (std::size_t i = got; i > 0; --i) {
      if (piece[i - 1] != 0) return position + static_cast<std::int64_t>(i - 1);
    }
    pieceEnd = position;
  }
  return std::nullopt;
}

ScanResult Scan(platform::BinaryFile& input, std::int32_t headerSize, std::int32_t dataSize, ProcessMode mode, std::int32_t unit) {
  const std::int32_t first = headerSize;
  const std::int32_t last = CheckedSub(CheckedAdd(headerSize, dataSize), unit);  // the last whole unit, counted from the end
  const std::int32_t end = CheckedAdd(last, unit);
  const std::int64_t units = last >= first ? (std::int64_t{last} - first) / unit + 1 : 0;

  ScanResult result;
  auto forward = [&] {
    const auto hit = FirstSoundByte(input, first, first + units * unit);
    if (!hit) {
      result.leadCount = CheckedNarrow<std::int32_t>(units);
      return false;
    }
    const std::int64_t silent = (*hit - first) / unit;
    result.leadCount = static_cast<std::int32_t>(silent);
    result.keepStart = static_cast<std::int32_t>(first + silent * unit);
    result.soundFound = true;
    return true;
  };
  auto backward = [&] {
    const auto hit = LastSoundByte(input, end - units * unit, end);
    if (!hit) {
      result.trailCount = CheckedNarrow<std::int32_t>(units);
      return false;
    }
    const std::int64_t silent = (end - 1 - *hit) / unit;
    result.trailCount = static_cast<std::int32_t>(silent);
    result.keepEnd = static_cast<std::int32_t>(end - silent * unit);
    result.soundFound = true;
    return true;
  };
  auto keepNothing = [&] { result.keepStart = result.keepEnd = headerSize; };

  switch (mode) {
    case ProcessMode::StartAndEnd:
      if (!forward()) {
        keepNothing();
      } else if (!backward()) {
        // The only sound lies in the first bytes of data that is no whole number of units,
        // which the units aligned to the data end do not cover: keep the forward hit's unit.
        result.keepEnd = CheckedAdd(result.keepStart, unit);
      }
      break;
    case ProcessMode::StartOnly:
    case ProcessMode::SilenceToEnd:
      result.keepEnd = end;
      if (!forward()) keepNothing();
      break;
    case ProcessMode::EndOnly:
      result.keepStart = headerSize;
      if (!backward()) keepNothing();
      break;
    case ProcessMode::None:
      result.keepStart = headerSize;
      result.keepEnd = end;
      break;
  }
  return result;
}

}  // namespace

std::optional<TrackValues> ReadTrackValues(platform::BinaryFile& input, TrackFormat format) {
  if (format == TrackFormat::Raw) return TrackValues{2, 44100, 0, CheckedNarrow<std::int32_t>(input.Length())};
  const auto layout = ReadWavLayout(input);
  if (!layout) return std::nullopt;
  return TrackValues{layout->channels, layout->sampleRate, layout->dataStart, layout->dataSize};
}

std::int32_t ScanUnitOf(std::int16_t channels) { return channels == 2 ? 4 : 2; }

ScanResult ScanTrack(platform::BinaryFile& input, std::int16_t channels, std::int32_t headerSize, std::int32_t dataSize,
                     ProcessMode mode) {
  return Scan(input, headerSize, dataSize, mode, ScanUnitOf(channels));
}

}  // namespace hushcut
