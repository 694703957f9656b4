// Byte access through a Win32 file handle, opened and closed at the host layer's seam. Reads
// and writes name their offset (OVERLAPPED on a synchronous handle), as pread and pwrite do.
#include "platform/binary_file.h"

#include <algorithm>
#include <utility>

#include "full_path.h"
#include "open_file.h"
#include "platform/runtime_error.h"
#include "system_calls.h"
#include "win32_error.h"

namespace platform {

namespace {

constexpr DWORD kLargestPiece = DWORD{1} << 30;

OVERLAPPED At(std::int64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
  return at;
}

// A read or write at an offset: `call(done, piece, at)` moves what it can of a piece of the rest,
// from `done` bytes in, at `at` in the file (throwing when it fails), and is called again until
// all `size` bytes are done or it moves none (the end of the file, or a disk that takes no
// more). How many bytes it moved.
template <typename Call>
std::size_t Transfer(std::int64_t offset, std::size_t size, const std::string& name, Call call) {
  if (offset < 0) throw RuntimeError(ErrorNumber::BadFileNameOrNumber, name);
  std::size_t done = 0;
  while (done < size) {
    OVERLAPPED at = At(offset + static_cast<std::int64_t>(done));
    const auto piece = static_cast<DWORD>(std::min<std::size_t>(size - done, kLargestPiece));
    const DWORD moved = call(done, piece, at);
    if (moved == 0) break;
    done += moved;
  }
  return done;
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
  handle_ = reinterpret_cast<std::intptr_t>(handle);
}

void BinaryFile::CloseQuietly() noexcept {
  if (IsOpen()) win32::Close(reinterpret_cast<HANDLE>(std::exchange(handle_, kNoHandle)));
}

std::size_t BinaryFile::ReadSome(std::int64_t offset, std::span<std::uint8_t> buffer) {
  return Transfer(offset, buffer.size(), name_, [&](std::size_t done, DWORD piece, OVERLAPPED& at) {
    DWORD got = 0;
    if (!win32::Read(win32::HandleOf(*this), buffer.data() + done, piece, &got, &at)) {
      const DWORD error = GetLastError();
      if (error == ERROR_HANDLE_EOF) return DWORD{0};
      win32::ThrowWin32Error(error, name_);
    }
    return got;
  });
}

void BinaryFile::Write(std::int64_t offset, std::span<const std::uint8_t> bytes) {
  const std::size_t put = Transfer(offset, bytes.size(), name_, [&](std::size_t done, DWORD piece, OVERLAPPED& at) {
    DWORD moved = 0;
    if (!win32::Write(win32::HandleOf(*this), bytes.data() + done, piece, &moved, &at)) win32::ThrowLastError(name_);
    return moved;
  });
  if (put < bytes.size()) throw RuntimeError(ErrorNumber::DiskFull, name_);
}

std::int64_t BinaryFile::Length() const {
  LARGE_INTEGER size{};
  if (!win32::FileSize(win32::HandleOf(*this), &size)) win32::ThrowLastError(name_);
  return size.QuadPart;
}

void BinaryFile::SetLength(std::int64_t length) {
  if (length < 0) throw RuntimeError(ErrorNumber::BadFileNameOrNumber, name_);
  const HANDLE handle = win32::HandleOf(*this);
  if (length > Length()) {
    // A sparse file keeps the extension as a hole that takes no disk space; a file system
    // without sparse files fills it with zeros instead.
    DWORD unused = 0;
    win32::Ioctl(handle, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &unused);
  }
  if (!win32::SetLength(handle, length)) win32::ThrowLastError(name_);
}

void BinaryFile::StartWritingOut(std::int64_t, std::int64_t) {}

void BinaryFile::Close() {
  if (IsOpen()) {
    const auto handle = reinterpret_cast<HANDLE>(std::exchange(handle_, kNoHandle));
    if (!win32::Close(handle)) win32::ThrowLastError(name_);
  }
}

}  // namespace platform
