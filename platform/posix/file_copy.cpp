// Copies between open files on the POSIX host: inside the kernel while it can, then through the
// caller's buffer.
#include "platform/file_copy.h"

#include "kernel_copy.h"
#include "open_file.h"
#include "platform/file_copy_common.h"

namespace platform {

CopyOutcome CopyBytes(BinaryFile& source, std::int64_t sourceOffset, BinaryFile& target, std::int64_t targetOffset,
                      std::int64_t count, std::span<std::uint8_t> buffer) {
  CopyOutcome outcome;
  const posix::KernelCopy kernel = posix::CopyInKernel(posix::DescriptorOf(source), sourceOffset, posix::DescriptorOf(target), targetOffset, count);
  outcome.copied = kernel.copied;
  if (kernel.error != 0) {
    outcome.error = ErrorNumberOf(kernel.error);
    outcome.failure = posix::IsWriteSideError(kernel.error) ? CopyOutcome::Failure::Write : CopyOutcome::Failure::Read;
    return outcome;
  }
  while (outcome.copied < count) {
    if (!CopyPieceThroughBuffer(source, sourceOffset, target, targetOffset, count, buffer, outcome)) return outcome;
  }
  return outcome;
}

}  // namespace platform
