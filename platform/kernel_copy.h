#pragma once
// What the POSIX copies (CopyBytes, a move to another file system) share about copying inside
// the kernel with copy_file_range.

#include <cerrno>
#include <cstdint>

namespace platform {

// Larger pieces measured slower on ext4.
inline constexpr std::int64_t kKernelCopyPiece = std::int64_t{1} << 22;

// copy_file_range cannot copy between these files (another file system, a kernel without it, a
// file system that does not offer it): the bytes go through a buffer instead.
inline bool KernelCopyUnsupported(int error) { return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

}  // namespace platform
