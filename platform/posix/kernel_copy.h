#pragma once
// The one copy inside the kernel (copy_file_range) of the POSIX host layer, for copies between
// open files (CopyBytes) and for moves to another file system. One rule for both: the kernel
// copies as long as it can; once it declines (it cannot copy between these two files, or it
// moved nothing), the caller copies the rest through a buffer and does not ask it again.

#include <cstdint>

namespace platform::posix {

// Large enough that a copy takes few calls; larger pieces measured no faster (slower on ext4).
inline constexpr std::int64_t kKernelCopyPiece = std::int64_t{1} << 22;

struct KernelCopy {
  std::int64_t copied = 0;  // bytes copied before it stopped
  int error = 0;            // the errno of a failure; 0 when it copied all or declined
};

// Copies up to count bytes from in (at inOffset) to out (at outOffset).
KernelCopy CopyInKernel(int in, std::int64_t inOffset, int out, std::int64_t outOffset, std::int64_t count);

// A failure of the copy that lies with the target (full, too large, read-only) rather than
// with reading the source.
bool IsWriteSideError(int error);

}  // namespace platform::posix
