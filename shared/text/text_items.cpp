/*
 * Loads a list file whole and hands out its items one by one: position_ moves through the bytes,
 * and each Next takes an item along with the comma or line end behind it. AtEnd has to be asked
 * before Next, which past the last byte returns an empty item, just as for an empty line.
 */
#include "text_items.h"

#include "platform/binary_file.h"
#include "platform/checked_math.h"
#include "platform/error_subject.h"

namespace shared {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
}  // namespace

TextItemReader TextItemReader::FromFile(std::string_view path) {
  platform::BinaryFile file(path, platform::BinaryFile::Mode::Read);
  const auto length = platform::NamingSubject(path, [&] { return platform::CheckedNarrow<std::int32_t>(file.Length()); });
  std::string bytes(static_cast<std::size_t>(length), '\0');
  bytes.resize(file.ReadSome(0, std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size())));
  return TextItemReader(std::move(bytes));
}

void TextItemReader::SkipLineEnd() {
  if (position_ < bytes_.size() && bytes_[position_] == '\r') ++position_;
  if (position_ < bytes_.size() && bytes_[position_] == '\n') ++position_;
}

std::string TextItemReader::Next() {
  while (position_ < bytes_.size() && IsBlank(bytes_[position_])) ++position_;
  std::string item;
  if (position_ < bytes_.size() && bytes_[position_] == '"') {
    const std::size_t close = bytes_.find('"', position_ + 1);
    // Without a closing quote the item runs to the end of the file, line ends included.
    const std::size_t end = close == std::string::npos ? bytes_.size() : close;
    item = bytes_.substr(position_ + 1, end - position_ - 1);
    position_ = close == std::string::npos ? bytes_.size() : close + 1;
    // Anything between the closing quote and the delimiter is not part of the item.
    while (position_ < bytes_.size() && bytes_[position_] != ',' && !IsLineEnd(bytes_[position_])) ++position_;
  } else {
    const std::size_t start = position_;
    while (position_ < bytes_.size() && bytes_[position_] != ',' && !IsLineEnd(bytes_[position_])) ++position_;
    std::size_t end = position_;
    while (end > start && IsBlank(bytes_[end - 1])) --end;
    item = bytes_.substr(start, end - start);
  }
  // A comma before a line end leaves an empty item to come, but a comma as the file's last byte
  // does not, since AtEnd is then true.
  if (position_ < bytes_.size() && bytes_[position_] == ',') {
    ++position_;
  } else {
    SkipLineEnd();
  }
  return item;
}

}  // namespace shared
