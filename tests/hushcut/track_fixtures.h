#pragma once
// Tracks for the silence remover's tests, written independently of the tool: a canonical
// 16-bit PCM WAV header, runs of digital silence and of sound that holds no zero byte.

#include <cstdint>
#include <initializer_list>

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

}  // namespace hushcut_testing
