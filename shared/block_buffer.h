#pragma once
// The block buffer a window makes once, in its Load handler, and hands to every job it runs for
// every block. Its bytes start unset: a job fills what it uses before using it. So the memory
// is taken from the host only where a job first writes it, not by every start of the tool
// (a headless run that presses nothing, or a job that copies in the kernel, never touches it).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace shared {

// The length of the block buffer of the windows that copy: a copy moves whole blocks of it, then
// one last shorter piece. (twincleave's splitter has a size of its own, kSplitBlockSize.)
inline constexpr std::size_t kBlockSize = 524288;

class BlockBuffer {
 public:
  BlockBuffer() = default;
  explicit BlockBuffer(std::size_t size) : bytes_(std::make_unique_for_overwrite<std::uint8_t[]>(size)), size_(size) {}

  std::span<std::uint8_t> Bytes() const { return {bytes_.get(), size_}; }
  operator std::span<std::uint8_t>() const { return Bytes(); }

 private:
  std::unique_ptr<std::uint8_t[]> bytes_;
  std::size_t size_ = 0;
};

}  // namespace shared
