/*
 * Gathers lines in memory and passes them to the file once 65536 bytes or more are pending; the
 * remainder goes out on Flush, Close or destruction.
 */
#include "text_file.h"

namespace platform {

namespace {
constexpr std::size_t kFlushAt = 1 << 16;
}

TextFileWriter::TextFileWriter(std::string_view path) : file_(path, BinaryFile::Mode::CreateTruncate) {}

TextFileWriter::~TextFileWriter() {
  try {
    Close();
  } catch (...) {
    // Leaving a handler early: what could not be written stays unwritten.
  }
}

void TextFileWriter::WriteLine(std::string_view line) {
  pending_ += line;
  pending_ += "\r\n";
  if (pending_.size() >= kFlushAt) Flush();
}

void TextFileWriter::Flush() {
  if (pending_.empty() || !file_.IsOpen()) return;
  std::string bytes;
  // Emptied before the write, so a block whose write throws is not written again by the
  // destructor.
  bytes.swap(pending_);
  file_.WriteNext(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

void TextFileWriter::Close() {
  if (!file_.IsOpen()) return;
  Flush();
  file_.Close();
}

}  // namespace platform
