// BinaryFile members built on the host's ReadSome, Write and CloseQuietly alone: the same on
// every host.
#include <algorithm>
#include <array>
#include <utility>

#include "binary_file.h"

namespace platform {

// The source is left without a handle, so its destructor closes nothing and the handle keeps one
// owner.
BinaryFile::BinaryFile(BinaryFile&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoHandle)), name_(std::move(other.name_)), position_(other.position_) {}

BinaryFile& BinaryFile::operator=(BinaryFile&& other) noexcept {
  // Assigned to itself, the file would otherwise close the very handle it is to keep.
  if (this != &other) {
    CloseQuietly();
    handle_ = std::exchange(other.handle_, kNoHandle);
    name_ = std::move(other.name_);
    position_ = other.position_;
  }
  return *this;
}

BinaryFile::~BinaryFile() { CloseQuietly(); }

void BinaryFile::ReadPadded(std::int64_t offset, std::span<std::uint8_t> buffer) {
  const std::size_t got = ReadSome(offset, buffer);
  // With 10 bytes asked for and 4 there, the last 6 become zero, whatever the buffer held.
  std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(got), buffer.end(), std::uint8_t{0});
}

void BinaryFile::WriteZeros(std::int64_t offset, std::int64_t count) {
  static const std::array<std::uint8_t, 65536> zeros{};
  while (count > 0) {
    // A count of 100000 is written as 65536 and then 34464 bytes; zero or less writes nothing.
    const auto piece = static_cast<std::size_t>(std::min<std::int64_t>(count, zeros.size()));
    Write(offset, std::span(zeros.data(), piece));
    offset += static_cast<std::int64_t>(piece);
    count -= static_cast<std::int64_t>(piece);
  }
}

void BinaryFile::ReadNextPadded(std::span<std::uint8_t> buffer) {
  ReadPadded(position_, buffer);
  // Moves by the whole buffer, even when part of it lay past the end.
  position_ += static_cast<std::int64_t>(buffer.size());
}

void BinaryFile::WriteNext(std::span<const std::uint8_t> bytes) {
  Write(position_, bytes);
  // Reached only once Write has returned.
  position_ += static_cast<std::int64_t>(bytes.size());
}

}  // namespace platform
