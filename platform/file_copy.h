#pragma once
// Moves bytes from one open file to another without holding them: inside the kernel where the
// host can (copy_file_range), else through the caller's block buffer. Either way memory use is
// the buffer alone, whatever the length.

#include <cstdint>
#include <span>

#include "binary_file.h"
#include "runtime_error.h"

namespace platform {

struct CopyOutcome {
  enum class Failure { None, SourceEnded, Read, Write };
  std::int64_t copied = 0;
  Failure failure = Failure::None;
  ErrorNumber error = ErrorNumber::DeviceIoError;  // of a Read or Write failure
};

// Copies up to count bytes; stops at the end of the source or at the first failure and says
// which. Through the buffer, a piece is at most buffer.size() bytes.
CopyOutcome CopyBytes(BinaryFile& source, std::int64_t sourceOffset, BinaryFile& target, std::int64_t targetOffset,
                      std::int64_t count, std::span<std::uint8_t> buffer);

// Copies count bytes; bytes past the end of the source arrive as zeros, as a block buffer
// delivers them. Failures are run-time errors.
void CopyPadded(BinaryFile& source, std::int64_t sourceOffset, BinaryFile& target, std::int64_t targetOffset, std::int64_t count,
                std::span<std::uint8_t> buffer);

}  // namespace platform
