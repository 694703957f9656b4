#pragma once
// Byte access to a file at any offset. Reads past the end either report how much there was
// (ReadSome) or deliver zeros for the missing part (ReadPadded), as a windowed tool's block
// buffer does. Writes are whole or a run-time error (61 when the disk or a size limit is full).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class BinaryFile {
 public:
  // Read and ReadWriteExisting find an existing file as Resolve does; ReadWrite and
  // CreateTruncate name the file exactly as written (ResolveNew). Every mode but Read fails
  // with run-time error 75 on a read-only file (IsReadOnly).
  enum class Mode {
    Read,            // an existing file, read only
    ReadWrite,       // created when missing; an existing file keeps its length and bytes
    // As ReadWrite, but a missing file is run-time error 53 instead of being created.
    ReadWriteExisting,
    CreateTruncate,  // created, or emptied when it exists
  };

  BinaryFile() = default;
  BinaryFile(std::string_view path, Mode mode);
  BinaryFile(BinaryFile&& other) noexcept;
  BinaryFile& operator=(BinaryFile&& other) noexcept;
  BinaryFile(const BinaryFile&) = delete;
  BinaryFile& operator=(const BinaryFile&) = delete;
  ~BinaryFile();

  bool IsOpen() const { return handle_ != kNoHandle; }
  // The host's handle of the open file, as a number: a descriptor on POSIX, a HANDLE on
  // Windows (posix/open_file.h and win32/open_file.h give it its type).
  std::intptr_t Handle() const { return handle_; }
  const std::string& Name() const { return name_; }

  // Reads up to buffer.size() bytes at offset; returns how many there were.
  std::size_t ReadSome(std::int64_t offset, std::span<std::uint8_t> buffer);
  // Fills the whole buffer from offset, with zeros for bytes past the end of the file.
  void ReadPadded(std::int64_t offset, std::span<std::uint8_t> buffer);
  void Write(std::int64_t offset, std::span<const std::uint8_t> bytes);
  void WriteZeros(std::int64_t offset, std::int64_t count);

  // A current position for sequential use, as Get and Put without a position use it.
  std::int64_t Position() const { return position_; }
  void Seek(std::int64_t offset) { position_ = offset; }
  void ReadNextPadded(std::span<std::uint8_t> buffer);
  void WriteNext(std::span<const std::uint8_t> bytes);

  std::int64_t Length() const;
  // Cuts or extends the file (an extension reads as zeros and takes no disk space).
  void SetLength(std::int64_t length);
  // Asks the system to start writing these bytes out to the disk now, while the program goes on,
  // so that a later flush has less to wait for: Linux holds a large file's writes back until a
  // flush asks for them. It flushes nothing (FlushFiles does) and reports nothing: a write that
  // fails shows at the flush. On Windows, which writes a file out behind the program by
  // itself, it does nothing.
  void StartWritingOut(std::int64_t offset, std::int64_t count);
  void Close();

 private:
  static constexpr std::intptr_t kNoHandle = -1;  // as a closed descriptor, and INVALID_HANDLE_VALUE

  // Closes the handle, if one is open, without a word: what a file that goes or is replaced does.
  void CloseQuietly() noexcept;

  std::intptr_t handle_ = kNoHandle;
  std::string name_;
  std::int64_t position_ = 0;
};

}  // namespace platform
