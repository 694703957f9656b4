// Copies through the caller's buffer: Windows has no call that copies a range of one open
// file into another inside the kernel.
#include "platform/file_copy.h"

#include "platform/file_copy_common.h"

namespace platform {

CopyOutcome CopyBytes(BinaryFile& source, std::int64_t sourceOffset, BinaryFile& target, std::int64_t targetOffset,
                      std::int64_t count, std::span<std::uint8_t> buffer) {
  CopyOutcome outcome;
  while (outcome.copied < count) {
    if (!CopyPieceThroughBuffer(source, sourceOffset, target, targetOffset, count, buffer, outcome)) break;
  }
  return outcome;
}

}  // namespace platform
