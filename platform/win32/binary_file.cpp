// Byte access through a Win32 file handle, kept as a C runtime descriptor (_open_osfhandle) so
// that BinaryFile has one shape on every host. Reads and writes name their offset
// (OVERLAPPED on a synchronous handle), as pread and pwrite do.
#include "platform/binary_file.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "full_path.h"
#include "platform/runtime_error.h"
#include "system_calls.h"
#include "win32_error.h"

namespace platform {

namespace {

constexpr DWORD kLargestPiece = DWORD{1} << 30;

HANDLE HandleOf(int descriptor) { return reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)); }

OVERLAPPED At(std::int64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
  return at;
}

}  // namespace

BinaryFile::BinaryFile(std::string_view path, Mode mode) : name_(path) {
  const std::string full = win32::FullPath(path);
  const bool writes = mode != Mode::Read;
  const DWORD attributes = win32::Attributes(full);
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) throw RuntimeError(ErrorNumber::PathFileAccessError, name_);
    // Windows refuses to write a read-only file itself; said here too, for a system run by an
    // administrator that would not (wine as root).
    if (writes && (attributes & FILE_ATTRIBUTE_READONLY)) throw RuntimeError(ErrorNumber::PathFileAccessError, name_);
  }
  DWORD disposition = OPEN_EXISTING;
  if (mode == Mode::ReadWrite || mode == Mode::CreateTruncate) disposition = OPEN_ALWAYS;
  // Others may read, write, rename and delete it meanwhile, as on the POSIX host.
  const HANDLE handle = win32::OpenHandle(full, GENERIC_READ | (writes ? GENERIC_WRITE : 0), FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         disposition, FILE_ATTRIBUTE_NORMAL);
  if (handle == INVALID_HANDLE_VALUE) win32::ThrowLastError(name_);
  // Emptied after opening rather than by CREATE_ALWAYS, which refuses a hidden file.
  if (mode == Mode::CreateTruncate && !win32::SetLength(handle, 0)) {
    const DWORD error = GetLastError();
    win32::Close(handle);
    win32::ThrowWin32Error(error, name_);
  }
  fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(handle), (writes ? _O_RDWR : _O_RDONLY) | _O_BINARY);
  if (fd_ < 0) {
    win32::Close(handle);
    throw RuntimeError(ErrorNumber::TooManyFiles, name_);
  }
}

BinaryFile::BinaryFile(BinaryFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), name_(std::move(other.name_)), position_(other.position_) {}

BinaryFile& BinaryFile::operator=(BinaryFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) _close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    name_ = std::move(other.name_);
    position_ = other.position_;
  }
  return *this;
}

BinaryFile::~BinaryFile() {
  if (fd_ >= 0) _close(fd_);
}

std::size_t BinaryFile::ReadSome(std::int64_t offset, std::span<std::uint8_t> buffer) {
  if (offset < 0) throw RuntimeError(ErrorNumber::BadFileNameOrNumber, name_);
  std::size_t done = 0;
  while (done < buffer.size()) {
    OVERLAPPED at = At(offset + static_cast<std::int64_t>(done));
    const auto piece = static_cast<DWORD>(std::min<std::size_t>(buffer.size() - done, kLargestPiece));
    DWORD got = 0;
    if (!win32::Read(HandleOf(fd_), buffer.data() + done, piece, &got, &at)) {
      const DWORD error = GetLastError();
      if (error == ERROR_HANDLE_EOF) break;
      win32::ThrowWin32Error(error, name_);
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}

void BinaryFile::Write(std::int64_t offset, std::span<const std::uint8_t> bytes) {
  if (offset < 0) throw RuntimeError(ErrorNumber::BadFileNameOrNumber, name_);
  std::size_t done = 0;
  while (done < bytes.size()) {
    OVERLAPPED at = At(offset + static_cast<std::int64_t>(done));
    const auto piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, kLargestPiece));
    DWORD put = 0;
    if (!win32::Write(HandleOf(fd_), bytes.data() + done, piece, &put, &at)) win32::ThrowLastError(name_);
    if (put == 0) throw RuntimeError(ErrorNumber::DiskFull, name_);
    done += put;
  }
}

std::int64_t BinaryFile::Length() const {
  LARGE_INTEGER size{};
  if (!win32::FileSize(HandleOf(fd_), &size)) win32::ThrowLastError(name_);
  return size.QuadPart;
}

void BinaryFile::SetLength(std::int64_t length) {
  if (length < 0) throw RuntimeError(ErrorNumber::BadFileNameOrNumber, name_);
  const HANDLE handle = HandleOf(fd_);
  if (length > Length()) {
    // A sparse file keeps the extension as a hole that takes no disk space; a file system
    // without sparse files fills it with zeros instead.
    DWORD unused = 0;
    win32::Ioctl(handle, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &unused);
  }
  if (!win32::SetLength(handle, length)) win32::ThrowLastError(name_);
}

void BinaryFile::Close() {
  if (fd_ >= 0) {
    const int fd = std::exchange(fd_, -1);
    if (_close(fd) != 0) ThrowFromErrno(errno, name_);
  }
}

}  // namespace platform
