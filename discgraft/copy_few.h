#pragma once
// How every patch moves its bytes: a few at a time, from one image (or place in it) to another.

#include <cstddef>
#include <cstdint>

#include "platform/binary_file.h"

namespace discgraft {

// Reads count bytes of `from` at fromOffset (zeros past its end) and writes them into `to`.
void CopyFew(platform::BinaryFile& from, std::int64_t fromOffset, platform::BinaryFile& to, std::int64_t toOffset,
             std::size_t count);

}  // namespace discgraft
