#pragma once
// The pieces of the ADX stream header the tools read, test or write, and the two header
// layouts (ADX form, SFA form) between which streams are switched. Readers work on bytes the
// caller has read; nothing here touches a file.
//
// A header ends with the CRI mark "(c)CRI"; the stream data starts right after it, as frames
// of 18 bytes (stereo: left, right, left, ...). A frame that starts 80 01 00 0E ends the data.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "shared/byte_order.h"

namespace shared::adx {

inline constexpr std::array<std::uint8_t, 6> kCriMark{0x28, 0x63, 0x29, 0x43, 0x52, 0x49};  // "(c)CRI"
inline constexpr std::int32_t kCriMarkLength = 6;
inline constexpr std::int32_t kFrameLength = 18;
inline constexpr std::int32_t kPairLength = 36;  // a left frame and the right frame behind it
inline constexpr std::array<std::uint8_t, 4> kEndFramePrefix{0x80, 0x01, 0x00, 0x0E};

inline constexpr std::int32_t kMarkOffsetFieldAt = 2;  // 16 bits, big-endian: mark offset + 2
inline constexpr std::int32_t kChannelCountAt = 7;
inline constexpr std::int32_t kRateKeyAt = 10;       // low 16 bits of the big-endian rate at 8
inline constexpr std::int32_t kHeaderFieldsLength = 30;  // bytes 0 to 29, copied by the switcher
inline constexpr std::int32_t kSearchWindow = 512;   // where the splitter looks for the mark
inline constexpr std::int32_t kVersionAt = 18;
// A version-4 header holds each channel's history, the two samples its decoding starts from:
// 4 bytes per channel from byte 24, the left channel's first, then the right one's.
inline constexpr std::int32_t kHistoryAt = 24;
inline constexpr std::int32_t kHistoryLength = 4;

// Where a header layout puts the CRI mark, and the mark offset field it carries.
struct StreamForm {
  std::int32_t markAt;
  std::uint16_t markOffsetField;

  std::int32_t DataStart() const { return markAt + kCriMarkLength; }
  // The field as bytes 2 and 3 hold it.
  std::array<std::uint8_t, 2> MarkOffsetBytes() const {
    std::array<std::uint8_t, 2> bytes{};
    StoreBE16(markOffsetField, bytes);
    return bytes;
  }
};

inline constexpr StreamForm kAdxForm{30, 0x0020};
inline constexpr StreamForm kSfaForm{282, 0x011C};
// The SFA form's zero bytes between the header fields and the mark (offsets 30 to 281).
inline constexpr std::int32_t kSfaGapLength = kSfaForm.markAt - kHeaderFieldsLength;

// True when the 6 bytes at offset are exactly "(c)CRI" (letter case as written). Bytes past
// the end of `bytes` never match.
bool HasCriMarkAt(std::span<const std::uint8_t> bytes, std::size_t offset);

// The offset of the first "(c)CRI" within the first 512 bytes (the search window), or none.
std::optional<std::int32_t> FindCriMark(std::span<const std::uint8_t> header);

// 256 x byte 10 + byte 11: the low 16 bits of the sample rate (96000 Hz gives 30464). Bytes
// past the end of `header` read as 0, as they do past the end of a file.
std::int32_t RateKey(std::span<const std::uint8_t> header);

// Byte 7: 1 mono, 2 stereo (0 past the end).
std::uint8_t ChannelCount(std::span<const std::uint8_t> header);

// True for a stereo version-4 header (the bytes up to and including the mark) whose mark stands
// behind both channels' history.
bool HoldsStereoHistory(std::span<const std::uint8_t> header);

// True when the frame starts with the end frame prefix 80 01 00 0E. Inline: the splitter asks
// it of every pair of a stream.
inline bool IsEndFrame(std::span<const std::uint8_t> frame) {
  return frame.size() >= kEndFramePrefix.size() && frame[0] == kEndFramePrefix[0] && frame[1] == kEndFramePrefix[1] &&
         frame[2] == kEndFramePrefix[2] && frame[3] == kEndFramePrefix[3];
}

}  // namespace shared::adx
