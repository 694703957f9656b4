/*
 * Answers questions about an ADX header from the caller's bytes and keeps no state. Short input is
 * no error: fields read through ByteAt give 0, and the mark tests check lengths.
 */
#include "adx_header.h"

#include <algorithm>

namespace shared::adx {

namespace {

std::uint8_t ByteAt(std::span<const std::uint8_t> bytes, std::size_t offset) { return offset < bytes.size() ? bytes[offset] : 0; }

}  // namespace

bool HasCriMarkAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
  // The offset is tested first because the unsigned subtraction would wrap for an offset past the
  // end.
  return offset <= bytes.size() && bytes.size() - offset >= kCriMark.size() &&
         std::equal(kCriMark.begin(), kCriMark.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

std::optional<std::int32_t> FindCriMark(std::span<const std::uint8_t> header) {
  const auto window = header.first(std::min<std::size_t>(header.size(), kSearchWindow));
  const auto found = std::search(window.begin(), window.end(), kCriMark.begin(), kCriMark.end());
  if (found == window.end()) return std::nullopt;
  return static_cast<std::int32_t>(found - window.begin());
}

std::int32_t RateKey(std::span<const std::uint8_t> header) {
  const std::array<std::uint8_t, 2> key{ByteAt(header, kRateKeyAt), ByteAt(header, kRateKeyAt + 1)};
  return LoadBE16(key);
}

std::uint8_t ChannelCount(std::span<const std::uint8_t> header) { return ByteAt(header, kChannelCountAt); }

bool HoldsStereoHistory(std::span<const std::uint8_t> header) {
  // History ends at 24 + 2 * 4 = 32, so 38 bytes are needed; a 36-byte header with its mark at 30
  // gives false.
  const auto historyEnd = static_cast<std::size_t>(kHistoryAt + 2 * kHistoryLength);
  return ChannelCount(header) == 2 && ByteAt(header, kVersionAt) == 4 && header.size() >= historyEnd + kCriMark.size();
}

}  // namespace shared::adx
