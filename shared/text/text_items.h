#pragma once
// The list files (ALS lists, the patcher's lists, sort lists) read item by item: an item ends
// at a comma or at the end of its line (CR LF, LF or CR); blanks in front of an item are
// skipped; an item that begins with a double quote runs to the next double quote, commas
// included and quotes excluded; an empty line gives an empty item. Reading stops when the end
// of the file is reached before an item begins. Blanks at the end of an unquoted item are not
// part of it. Bytes are taken as they are.

#include <string>
#include <string_view>

namespace shared {

class TextItemReader {
 public:
  explicit TextItemReader(std::string bytes) : bytes_(std::move(bytes)) {}
  // Reads the whole file (through the host layer: drive letters, run-time errors).
  static TextItemReader FromFile(std::string_view path);

  // True once the end of the file is reached before an item begins.
  bool AtEnd() const { return position_ >= bytes_.size(); }
  std::string Next();

 private:
  void SkipLineEnd();

  std::string bytes_;
  std::size_t position_ = 0;
};

}  // namespace shared
