#pragma once
// Tracks for the silence remover's tests, written independently of the tool: a canonical
// 16-bit PCM WAV header, runs of digital silence and of sound that holds no zero byte.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "support/file_fixtures.h"

namespace hushcut_testing {

using testing_support::Bytes;

inline void PutLE(Bytes& bytes, std::size_t offset, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The 44-byte header of a track of dataSize bytes.
inline Bytes WavHeader(int channels, std::uint32_t sampleRate, std::uint32_t dataSize) {
  Bytes header(44);
  const char* tags = "RIFF....WAVEfmt ";
  for (int i = 0; i < 16; ++i) header[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(tags[i]);
  PutLE(header, 4, dataSize + 36, 4);
  PutLE(header, 16, 16, 4);
  PutLE(header, 20, 1, 2);
  PutLE(header, 22, static_cast<std::uint32_t>(channels), 2);
  PutLE(header, 24, sampleRate, 4);
  PutLE(header, 28, static_cast<std::uint32_t>(channels) * sampleRate * 2, 4);
  PutLE(header, 32, static_cast<std::uint32_t>(channels) * 2, 2);
  PutLE(header, 34, 16, 2);
  header[36] = 'd', header[37] = 'a', header[38] = 't', header[39] = 'a';
  PutLE(header, 40, dataSize, 4);
  return header;
}

inline Bytes Silence(std::size_t length) { return Bytes(length, 0); }

// Bytes that are never zero, so every unit of them is sound.
inline Bytes Sound(std::size_t length, std::uint8_t seed = 1) {
  Bytes bytes(length);
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>((i * 7 + seed) % 255 + 1);
  return bytes;
}

inline Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

inline Bytes Wav(int channels, std::uint32_t sampleRate, const Bytes& data) {
  return Join({WavHeader(channels, sampleRate, static_cast<std::uint32_t>(data.size())), data});
}

// WAV files as other programs write them: RIFF chunks in any order and number.

// A chunk of a 4-character id, its body's length and its body, with the pad byte that follows
// an odd-length body. `size` overrides the length field (a writer that left it unknown).
inline Bytes Chunk(const char* id, const Bytes& body, std::optional<std::uint32_t> size = std::nullopt) {
  Bytes chunk(8);
  for (int i = 0; i < 4; ++i) chunk[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(id[i]);
  PutLE(chunk, 4, size.value_or(static_cast<std::uint32_t>(body.size())), 4);
  chunk.insert(chunk.end(), body.begin(), body.end());
  if (body.size() % 2 == 1) chunk.push_back(0);
  return chunk;
}

// "RIFF", the length of what follows, "WAVE" and the chunks.
inline Bytes Riff(std::initializer_list<Bytes> chunks, const char* form = "RIFF") {
  Bytes body = Join(chunks);
  Bytes file(12);
  for (int i = 0; i < 4; ++i) file[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(form[i]);
  PutLE(file, 4, static_cast<std::uint32_t>(body.size() + 4), 4);
  file[8] = 'W', file[9] = 'A', file[10] = 'V', file[11] = 'E';
  return Join({file, body});
}

// The 16-byte body of a "fmt " chunk.
inline Bytes FmtBody(std::uint16_t tag, int channels, std::uint32_t sampleRate, int bits) {
  Bytes body(16);
  const auto frame = static_cast<std::uint32_t>(channels * bits / 8);
  PutLE(body, 0, tag, 2);
  PutLE(body, 2, static_cast<std::uint32_t>(channels), 2);
  PutLE(body, 4, sampleRate, 4);
  PutLE(body, 8, sampleRate * frame, 4);
  PutLE(body, 12, frame, 2);
  PutLE(body, 14, static_cast<std::uint32_t>(bits), 2);
  return body;
}

inline constexpr std::uint16_t kSubFormatPcm = 1, kSubFormatFloat = 3;

// The 40-byte body of a WAVE_FORMAT_EXTENSIBLE "fmt " chunk whose sub-format GUID is
// {0000000N-0000-0010-8000-00AA00389B71} with N = subFormat.
inline Bytes ExtensibleFmtBody(int channels, std::uint32_t sampleRate, int bits, std::uint16_t subFormat) {
  Bytes body = FmtBody(0xFFFE, channels, sampleRate, bits);
  Bytes more(24);
  PutLE(more, 0, 22, 2);                               // extra bytes
  PutLE(more, 2, static_cast<std::uint32_t>(bits), 2);  // valid bits
  PutLE(more, 4, 3, 4);                                // channel mask
  const Bytes guid{0, 0, 0, 0, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  std::copy(guid.begin(), guid.end(), more.begin() + 8);
  PutLE(more, 8, subFormat, 2);
  return Join({body, more});
}

}  // namespace hushcut_testing
