// Byte access to files on the POSIX host.
#include "platform/binary_file.h"

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <utility>

#include "host_paths.h"
#include "open_file.h"
#include "platform/paths.h"
#include "platform/runtime_error.h"
#include "system_calls.h"

namespace platform {

namespace {

using posix::AsWritten;
using posix::NamesNothing;

// A write beyond a file-size limit must fail with EFBIG (a "Disk full" report), not kill us.
void IgnoreFileSizeSignal() {
  static std::once_flag once;
  std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

bool IsReadOnlyFile(const struct stat& info) { return S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0; }

// A read or write at an offset: `call(done, at)` moves what it can of the rest, from `done`
// bytes in, at that offset in the file, and is called again until all `size` bytes are done or
// it moves none (the end of the file, or a disk that takes no more); an interrupted call is made
// again. How many bytes it moved.
template <typename Call>
std::size_t Transfer(std::int64_t offset, std::size_t size, const std::string& name, Call call) {
  if (offset < 0) throw RuntimeError(ErrorNumber::BadFileNameOrNumber, name);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t moved = call(done, offset + static_cast<std::int64_t>(done));
    if (moved < 0) {
      if (errno == EINTR) continue;
      ThrowFromErrno(errno, name);
    }
    if (moved == 0) break;
    done += static_cast<std::size_t>(moved);
  }
  return done;
}

[[noreturn]] void ThrowOpenFailure(int error, const fs::path& host, std::string_view text) {
  if (error == ENOENT) {
    const fs::path parent = host.parent_path();
    if (!parent.empty() && !posix::IsFolder(parent)) throw RuntimeError(ErrorNumber::PathNotFound, std::string(text));
    throw RuntimeError(ErrorNumber::FileNotFound, std::string(text));
  }
  if (error == EISDIR) throw RuntimeError(ErrorNumber::PathFileAccessError, std::string(text));
  ThrowFromErrno(error, std::string(text));
}

}  // namespace

BinaryFile::BinaryFile(std::string_view path, Mode mode) : name_(path) {
  IgnoreFileSizeSignal();
  // An existing file is emptied only once it is known to be writable (below).
  int flags = O_CLOEXEC;
  switch (mode) {
    case Mode::Read: flags |= O_RDONLY; break;
    case Mode::ReadWrite: flags |= O_RDWR | O_CREAT; break;
    case Mode::ReadWriteExisting: flags |= O_RDWR; break;
    case Mode::CreateTruncate: flags |= O_RDWR | O_CREAT; break;
  }
  // The name as written first: it is the file whenever one exists so (or, for a new file, its
  // folder does), and a folder job opens thousands of them. Only a miss is resolved: another
  // letter case of an existing file, or of the folder a new one goes in.
  fs::path host = AsWritten(path);
  int fd = posix::Open(host, flags, 0666);
  if (fd < 0 && NamesNothing(errno)) {
    // A file a job creates, or writes under its own name, gets exactly that name.
    const bool creates = mode == Mode::ReadWrite || mode == Mode::CreateTruncate;
    host = creates ? ResolveNew(path) : Resolve(path);
    fd = posix::Open(host, flags, 0666);
  }
  if (fd < 0) {
    const int error = errno;
    // A read-only file refused to this user is refused as it is to anyone (below).
    struct stat existing {};
    if (mode != Mode::Read && posix::Stat(host, &existing) == 0 && IsReadOnlyFile(existing)) {
      throw RuntimeError(ErrorNumber::PathFileAccessError, std::string(path));
    }
    ThrowOpenFailure(error, host, path);
  }
  struct stat info {};
  if (posix::Fstat(fd, &info) != 0) {
    const int error = errno;
    posix::Close(fd);
    ThrowFromErrno(error, std::string(path));
  }
  // A read-only file is never written, also where the host would let the user through.
  if (S_ISDIR(info.st_mode) || (mode != Mode::Read && IsReadOnlyFile(info))) {
    posix::Close(fd);
    throw RuntimeError(ErrorNumber::PathFileAccessError, std::string(path));
  }
  if (mode == Mode::CreateTruncate && info.st_size > 0 && posix::Ftruncate(fd, 0) != 0) {
    const int error = errno;
    posix::Close(fd);
    ThrowFromErrno(error, std::string(path));
  }
  handle_ = fd;
}

void BinaryFile::CloseQuietly() noexcept {
  if (IsOpen()) posix::Close(static_cast<int>(std::exchange(handle_, kNoHandle)));
}

std::size_t BinaryFile::ReadSome(std::int64_t offset, std::span<std::uint8_t> buffer) {
  return Transfer(offset, buffer.size(), name_, [&](std::size_t done, std::int64_t at) {
    return posix::Pread(posix::DescriptorOf(*this), buffer.data() + done, buffer.size() - done, at);
  });
}

void BinaryFile::Write(std::int64_t offset, std::span<const std::uint8_t> bytes) {
  const std::size_t put = Transfer(offset, bytes.size(), name_, [&](std::size_t done, std::int64_t at) {
    return posix::Pwrite(posix::DescriptorOf(*this), bytes.data() + done, bytes.size() - done, at);
  });
  if (put < bytes.size()) throw RuntimeError(ErrorNumber::DiskFull, name_);
}

std::int64_t BinaryFile::Length() const {
  struct stat info {};
  if (posix::Fstat(posix::DescriptorOf(*this), &info) != 0) ThrowFromErrno(errno, name_);
  return static_cast<std::int64_t>(info.st_size);
}

void BinaryFile::SetLength(std::int64_t length) {
  IgnoreFileSizeSignal();
  if (posix::Ftruncate(posix::DescriptorOf(*this), length) != 0) ThrowFromErrno(errno, name_);
}

void BinaryFile::StartWritingOut(std::int64_t offset, std::int64_t count) {
  posix::SyncFileRange(posix::DescriptorOf(*this), offset, count);
}

void BinaryFile::Close() {
  if (IsOpen()) {
    const auto fd = static_cast<int>(std::exchange(handle_, kNoHandle));
    if (posix::Close(fd) != 0 && errno != EINTR) ThrowFromErrno(errno, name_);
  }
}

}  // namespace platform
