#include "file_copy.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "file_copy_common.h"
#include "kernel_copy.h"
#include "runtime_error.h"

namespace platform {

namespace {

bool IsWriteSideError(int error) { return error == ENOSPC || error == EFBIG || error == EDQUOT || error == EROFS; }

}  // namespace

CopyOutcome CopyBytes(BinaryFile& source, std::int64_t sourceOffset, BinaryFile& target, std::int64_t targetOffset,
                      std::int64_t count, std::span<std::uint8_t> buffer) {
  CopyOutcome outcome;
  bool kernel = true;
  while (outcome.copied < count) {
    if (kernel) {
      // The kernel needs no buffer, so it takes large pieces: fewer calls, same bytes.
      loff_t in = sourceOffset + outcome.copied;
      loff_t out = targetOffset + outcome.copied;
      const auto kernelPiece = static_cast<std::size_t>(std::min<std::int64_t>(count - outcome.copied, kKernelCopyPiece));
      const ssize_t moved = ::copy_file_range(source.Descriptor(), &in, target.Descriptor(), &out, kernelPiece, 0);
      if (moved > 0) {
        outcome.copied += moved;
        continue;
      }
      if (moved == 0) {
        // End of the source, or a file system that reports nothing copied: let read() decide.
        kernel = false;
      } else if (errno == EINTR) {
        continue;
      } else if (KernelCopyUnsupported(errno)) {
        kernel = false;
        continue;
      } else {
        outcome.error = ErrorNumberOf(errno);
        outcome.failure = IsWriteSideError(errno) ? CopyOutcome::Failure::Write : CopyOutcome::Failure::Read;
        return outcome;
      }
    }
    if (!CopyPieceThroughBuffer(source, sourceOffset, target, targetOffset, count, buffer, outcome)) return outcome;
    kernel = true;
  }
  return outcome;
}

}  // namespace platform
