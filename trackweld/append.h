#pragma once
// Moving bytes into the output image: whole files behind what it already holds, and zero
// filling. Where the output is to read as zeros, only the bytes an older output holds there
// are written over; past its end the file is extended, which reads as zeros and takes no
// disk space.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/binary_file.h"
#include "shared/block_buffer.h"

namespace trackweld {

// The all-zero block of one job (shared::kBlockSize bytes), made the first time zeros must
// actually be written.
class ZeroBlock {
 public:
  std::span<const std::uint8_t> Bytes();

 private:
  std::vector<std::uint8_t> bytes_;
};

// Copies the whole input (its length is a 32-bit count) from the input's current position to
// the output's current position, through block where the kernel cannot copy; both positions
// advance by that length, which is returned. Holes of the input arrive as zeros.
std::int32_t AppendWholeFile(platform::BinaryFile& input, platform::BinaryFile& output, std::span<std::uint8_t> block,
                             ZeroBlock& zeros);

// Makes count bytes from the output's current position read as zeros; the position advances
// behind them.
void AppendZeros(platform::BinaryFile& output, std::int32_t count, ZeroBlock& zeros);

}  // namespace trackweld
