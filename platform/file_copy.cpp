#include "file_copy.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "runtime_error.h"

namespace platform {

namespace {

constexpr std::int64_t kKernelPiece = std::int64_t{1} << 22;  // larger pieces measured slower on ext4

bool KernelCopyUnsupported(int error) { return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

bool IsWriteSideError(int error) { return error == ENOSPC || error == EFBIG || error == EDQUOT || error == EROFS; }

}  // namespace

CopyOutcome CopyBytes(BinaryFile& source, std::int64_t sourceOffset, BinaryFile& target, std::int64_t targetOffset,
                      std::int64_t count, std::span<std::uint8_t> buffer) {
  CopyOutcome outcome;
  bool kernel = true;
  while (outcome.copied < count) {
    const std::int64_t left = count - outcome.copied;
    if (kernel) {
      // The kernel needs no buffer, so it takes large pieces: fewer calls, same bytes.
      loff_t in = sourceOffset + outcome.copied;
      loff_t out = targetOffset + outcome.copied;
      const auto kernelPiece = static_cast<std::size_t>(std::min<std::int64_t>(left, kKernelPiece));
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
    const auto piece = static_cast<std::size_t>(std::min<std::int64_t>(left, static_cast<std::int64_t>(buffer.size())));
    const auto bytes = buffer.first(piece);
    std::size_t got = 0;
    try {
      got = source.ReadSome(sourceOffset + outcome.copied, bytes);
    } catch (const RuntimeError& error) {
      outcome.failure = CopyOutcome::Failure::Read;
      outcome.error = error.Number();
      return outcome;
    }
    if (got == 0) {
      outcome.failure = CopyOutcome::Failure::SourceEnded;
      return outcome;
    }
    try {
      target.Write(targetOffset + outcome.copied, bytes.first(got));
    } catch (const RuntimeError& error) {
      outcome.failure = CopyOutcome::Failure::Write;
      outcome.error = error.Number();
      return outcome;
    }
    outcome.copied += static_cast<std::int64_t>(got);
    kernel = true;
  }
  return outcome;
}

}  // namespace platform
