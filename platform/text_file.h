#pragma once
// Text files the tools write: lines of bytes ending in CR LF, created or emptied on open.

#include <string>
#include <string_view>

#include "binary_file.h"

namespace platform {

class TextFileWriter {
 public:
  explicit TextFileWriter(std::string_view path);
  ~TextFileWriter();  // writes what is pending, as the runtime closes files when a tool ends
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  void WriteLine(std::string_view line);
  // Puts the pending lines into the file.
  void Flush();
  void Close();

 private:
  BinaryFile file_;
  std::string pending_;
};

}  // namespace platform
