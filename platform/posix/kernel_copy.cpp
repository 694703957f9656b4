#include "kernel_copy.h"

#include <algorithm>
#include <cerrno>

#include "system_calls.h"

namespace platform::posix {

namespace {

// copy_file_range cannot copy between these files (another file system, a kernel without it, a
// file system that does not offer it): the bytes go through a buffer instead.
bool Unsupported(int error) { return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

}  // namespace

KernelCopy CopyInKernel(int in, std::int64_t inOffset, int out, std::int64_t outOffset, std::int64_t count) {
  KernelCopy result;
  while (result.copied < count) {
    off_t from = inOffset + result.copied, to = outOffset + result.copied;
    const auto piece = static_cast<std::size_t>(std::min(count - result.copied, kKernelCopyPiece));
    const ssize_t moved = CopyFileRange(in, &from, out, &to, piece);
    if (moved > 0) {
      result.copied += moved;
    } else if (moved < 0 && errno == EINTR) {
      continue;
    } else {
      // Nothing moved (the source's end, or a file system that copies nothing): read() tells.
      if (moved < 0 && !Unsupported(errno)) result.error = errno;
      break;
    }
  }
  return result;
}

bool IsWriteSideError(int error) { return error == ENOSPC || error == EFBIG || error == EDQUOT || error == EROFS; }

}  // namespace platform::posix
