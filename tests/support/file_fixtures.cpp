/*
 * Writes, reads and lists files for tests, and makes their content. The text helpers go through
 * the byte helpers, so both work in binary mode with no line-end conversion, and a failed open or
 * read throws. The listings are sorted because directory iterators promise no order.
 */
#include "file_fixtures.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace testing_support {

namespace fs = std::filesystem;

Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes Pattern(std::size_t length, std::uint8_t seed) {
  Bytes bytes(length);
  // A xorshift generator must not start at zero, or it would stay there. The seed changes only the
  // low 8 bits, so the state is non-zero for every seed; single bytes of the result can still be
  // 0.
  std::uint32_t state = 2463534242u ^ seed;
  for (auto& b : bytes) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    b = static_cast<std::uint8_t>(state);
  }
  return bytes;
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open also ends here: the stream is then already in a failed state and write does
  // nothing.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void WriteText(const fs::path& path, std::string_view text) { WriteFile(path, BytesOf(text)); }

Bytes ReadFile(const fs::path& path) {
  // One read of the whole file: tests read archives of over 100 MiB.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  // The stream was opened at its end, so tellg gives the file's length. An empty file gives 0, and
  // the read of 0 bytes below succeeds.
  Bytes bytes(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A read that ends before the measured length sets the fail state, so a partial result is never
  // returned.
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return bytes;
}

std::string ReadText(const fs::path& path) {
  const Bytes bytes = ReadFile(path);
  return std::string(bytes.begin(), bytes.end());
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  // symlink_status does not follow a link, so a link whose target is missing still counts as
  // existing.
  return fs::exists(fs::symlink_status(path, ec));
}

std::string Utf8Of(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(Utf8Of(entry.path().filename()));
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> TreeOf(const fs::path& root) {
  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string relative = Utf8Of(fs::relative(entry.path(), root).generic_u8string());
    // The "/" takes part in the sort: "a.txt" comes before "a/", and "a/" before "a/b".
    paths.push_back(entry.is_directory() ? relative + "/" : relative);
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

void PutLE32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
  // Grows the buffer when the four bytes do not fit; any gap before offset is filled with zeros.
  if (bytes.size() < offset + 4) bytes.resize(offset + 4);
  // Lowest byte first: 0x12345678 is stored as 78 56 34 12.
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t GetLE32(const Bytes& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  // Starts at the highest byte and shifts it up, so 78 56 34 12 gives 0x12345678 again. at()
  // throws std::out_of_range when fewer than four bytes follow offset.
  for (int i = 3; i >= 0; --i) value = value << 8 | bytes.at(offset + i);
  return value;
}

}  // namespace testing_support
