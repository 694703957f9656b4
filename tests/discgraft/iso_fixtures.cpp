/*
 * Builds small disc images with outside tools, reads them back with others, and finds directory
 * records by parsing the image bytes itself. Each tool call goes through Run, which throws when
 * the tool keeps failing. RecordOffsets and DirectoriesInImageOrder gather their results from one
 * shared walker, and CopyField looks up both of its images through RecordOffsets. Record, DateOf
 * and Put work in memory without any tool. A tree has to be complete, times included, before an
 * image is made from it.
 */
#include "iso_fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <sstream>
#include <stdexcept>

#include "support/host.h"
#include "support/run_program.h"

namespace discgraft_testing {

using testing_support::RunProgram;

std::string ToolPath(const std::string& name) {
  if (const auto found = testing_support::FindProgram(name)) return found->string();
  throw std::runtime_error(name + " is not installed (scripts/setup.sh --test installs it)");
}

namespace {

void SetTime(const fs::path& path, std::chrono::sys_seconds time) {
  // The file clock may count from another epoch than the system clock, so the time is converted.
  fs::last_write_time(path, fs::file_time_type::clock::from_sys(time));
}

// Runs an outside image tool. xorriso has been seen to die of a SIGSEGV of its own, rarely and
// only on a loaded machine, so a failed run is tried again before the fixture gives up.
std::string Run(const std::string& tool, const std::vector<std::string>& args) {
  constexpr int kAttempts = 3;
  testing_support::ProgramResult run;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // TZ=UTC keeps the dates independent of the machine's time zone. A tool missing from PATH
    // throws out of ToolPath at once and is not retried.
    run = RunProgram(ToolPath(tool), args, {"TZ=UTC"});
    if (run.exitCode == 0) return run.out;
  }
  throw std::runtime_error(tool + " failed: " + run.err);
}

std::string Upper(std::string text) {
  // toupper is undefined for negative values other than EOF, hence the cast to unsigned char
  // first.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::uint32_t Le32(const Bytes& bytes, std::size_t offset) { return testing_support::GetLE32(bytes, offset); }

// The extent counts 2048-byte sectors, the length counts bytes. The root's path is empty, so its
// entries become "/NAME".
struct Directory {
  std::string path;
  std::uint32_t extent;
  std::uint32_t length;
};

// Visits every record of every directory, breadth first from the root.
template <typename Visit>
void WalkTree(const Bytes& image, Visit visit) {
  // The primary volume descriptor is sector 16 and holds the root's record at byte 156, so at
  // 32924 in the image. Offsets 2 and 10 of a record are the little-endian copies of extent and
  // length.
  const std::size_t rootRecord = 16 * 2048 + 156;
  std::deque<Directory> queue{{"", Le32(image, rootRecord + 2), Le32(image, rootRecord + 10)}};
  while (!queue.empty()) {
    const Directory dir = queue.front();
    queue.pop_front();
    const std::size_t start = std::size_t{dir.extent} * 2048, end = start + dir.length;
    for (std::size_t at = start; at < end;) {
      const std::uint8_t length = image.at(at);
      if (length == 0) {  // records never cross a sector boundary
        // A zero length means the rest of the sector is padding: from 43100 the walk goes on at 22
        // * 2048 = 45056.
        at = (at / 2048 + 1) * 2048;
        continue;
      }
      const std::string id(reinterpret_cast<const char*>(&image[at + 33]), image[at + 32]);
      const bool folder = (image[at + 25] & 2) != 0;
      // Identifiers of a single byte 0 or 1 stand for the directory itself and its parent. Others
      // lose their version: "MUSIC.ADX;1" becomes "MUSIC.ADX".
      std::string name = id == std::string(1, '\0') ? "." : id == "\x01" ? ".." : id.substr(0, id.find(';'));
      if (!folder && !name.empty() && name.back() == '.') name.pop_back();  // "README.;1" is README
      visit(dir.path + "/" + name, at, folder);
      // Queueing "." or ".." would visit the same directories again without end.
      if (folder && name != "." && name != "..") queue.push_back({dir.path + "/" + name, Le32(image, at + 2), Le32(image, at + 10)});
      at += length;
    }
  }
}

}  // namespace

void MakeTree(const fs::path& root, std::chrono::sys_seconds base) {
  // A folder stands before its contents: the loop below creates entries in this order, and the
  // times are set in reverse.
  struct Entry {
    const char* path;
    const char* contents;  // nullptr: a folder
  } entries[] = {
      {"MUSIC.ADX", "adx stream data, long enough to tell apart from the sfa one"},
      {"MUSIC.SFA", "sfa"},
      {"README", "read me\n"},
      {"OTHER", nullptr},
      {"OTHER/SAME.BIN", "other copy"},
      {"SUB", nullptr},
      {"SUB/SAME.BIN", "sub copy, a different length"},
      {"SUB/DEEP", nullptr},
      {"SUB/DEEP/X.BIN", "x"},
  };
  fs::create_directories(root);
  for (const auto& entry : entries) {
    if (entry.contents) {
      testing_support::WriteText(root / entry.path, entry.contents);
    } else {
      fs::create_directories(root / entry.path);
    }
  }
  // Times last, files before their folders, since making an entry changes its folder's time.
  std::chrono::sys_seconds time = base;
  // X.BIN, the last entry, gets base + 61 s and MUSIC.ADX, the first of nine, base + 549 s; the
  // root follows with base + 610 s.
  for (auto it = std::rbegin(entries); it != std::rend(entries); ++it) SetTime(root / it->path, time += std::chrono::seconds(61));
  SetTime(root, time + std::chrono::seconds(61));
}

void MakeIso(const fs::path& tree, const fs::path& image, const std::vector<std::string>& extra) {
  std::vector<std::string> args{"-quiet"};
  args.insert(args.end(), extra.begin(), extra.end());
  args.insert(args.end(), {"-o", image.string(), tree.string()});
  Run("genisoimage", args);
}

void MakeXorrisoIso(const fs::path& tree, const fs::path& image) {
  Run("xorriso", {"-as", "mkisofs", "-quiet", "-o", image.string(), tree.string()});
}

std::map<std::string, std::string> IsoInfoDates(const fs::path& image) {
  // iso-info lists each folder as "/path/:" followed by its records, one a line:
  //   "  d [LSN     23]      2048 Dec 15 2026 17:26:05  name"
  std::stringstream out(Run("iso-info", {"--no-header", "-l", image.string()}));
  std::map<std::string, std::string> dates;
  std::string folder;
  for (std::string line; std::getline(out, line);) {
    if (line.size() > 1 && line.front() == '/' && line.back() == ':') {
      folder = Upper(line.substr(0, line.size() - 1));
      // "/SUB/:" ends up as "/SUB" and the root's "/:" as an empty string, so the key built below
      // has just one slash before the name.
      if (folder.back() == '/') folder.pop_back();
      continue;
    }
    std::istringstream fields(line);
    std::string type, lsn, sector, size, month, day, year, time, name, more;
    // A record line has exactly nine words; one with fewer or more, such as a name containing a
    // blank, is skipped.
    if (!(fields >> type >> lsn >> sector >> size >> month >> day >> year >> time >> name) || (fields >> more)) continue;
    if ((type != "d" && type != "-") || lsn != "[LSN") continue;
    dates[folder + "/" + Upper(name)] = month + " " + day + " " + year + " " + time;
  }
  return dates;
}

std::string IsoInfoVolume(const fs::path& image) {
  std::stringstream out(Run("iso-info", {"-d", "-i", image.string()}));
  for (std::string line; std::getline(out, line);) {
    // The prefix is 13 characters long, and 14 also skips the blank after the colon. Without such
    // a line the result is empty.
    if (line.rfind("Volume      :", 0) == 0) return line.substr(14);
  }
  return {};
}

std::string ExtractFile(const fs::path& image, const std::string& isoPath) {
  return Run("isoinfo", {"-i", image.string(), "-x", isoPath});
}

std::map<std::string, std::size_t> RecordOffsets(const Bytes& image) {
  std::map<std::string, std::size_t> offsets;
  WalkTree(image, [&](const std::string& path, std::size_t at, bool) { offsets.emplace(path, at); });
  return offsets;
}

std::vector<std::string> DirectoriesInImageOrder(const Bytes& image) {
  std::map<std::size_t, std::string> byOffset;
  WalkTree(image, [&](const std::string& path, std::size_t at, bool) {
    // A directory's "." record is the first in its extent, so sorting by its offset sorts the
    // extents. "/SUB/." gives "/SUB" and "/." gives "/".
    if (path.size() >= 2 && path.substr(path.size() - 2) == "/.") byOffset[at] = path.size() == 2 ? "/" : path.substr(0, path.size() - 2);
  });
  std::vector<std::string> order;
  for (const auto& [offset, path] : byOffset) order.push_back(path);
  return order;
}

void CopyField(const Bytes& from, Bytes& to, const std::string& path, std::size_t field, std::size_t count) {
  // The same path can lie at different offsets in the two images, so each is walked separately. A
  // path absent from either throws std::out_of_range.
  const std::size_t source = RecordOffsets(from).at(path) + field, dest = RecordOffsets(to).at(path) + field;
  std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(source), count, to.begin() + static_cast<std::ptrdiff_t>(dest));
}

Bytes Record(const std::string& identifier, bool folder, std::uint32_t extent, std::uint32_t length, const Bytes& date) {
  // The 33 fixed bytes are odd, so an identifier of even length needs the padding byte: "AB" makes
  // 36 bytes, a one-byte identifier 34.
  Bytes record(33 + identifier.size() + (identifier.size() % 2 == 0 ? 1 : 0), 0);
  record[0] = static_cast<std::uint8_t>(record.size());
  for (int i = 0; i < 4; ++i) {
    // The little-endian copy runs upward from 2 and the big-endian one downward from 9: extent 20
    // puts 20 in bytes 2 and 9.
    record[2 + i] = record[9 - i] = static_cast<std::uint8_t>(extent >> (8 * i));
    record[10 + i] = record[17 - i] = static_cast<std::uint8_t>(length >> (8 * i));
  }
  std::copy(date.begin(), date.end(), record.begin() + 18);
  record[25] = folder ? 2 : 0;
  record[28] = 1;
  record[31] = 1;
  record[32] = static_cast<std::uint8_t>(identifier.size());
  std::copy(identifier.begin(), identifier.end(), record.begin() + 33);
  return record;
}

// Years count from 1900, so seed 1 is 2 January 1991, 12:01:30. The day repeats after 28 seeds,
// but the minute byte holds the seed itself and keeps dates distinct.
Bytes DateOf(std::uint8_t seed) { return {static_cast<std::uint8_t>(90 + seed), 1, static_cast<std::uint8_t>(1 + seed % 28), 12, seed, 30, 0}; }

void Put(Bytes& image, std::size_t offset, const Bytes& bytes) {
  // Any gap between the old end and offset is filled with zeros; a longer image keeps its size.
  if (image.size() < offset + bytes.size()) image.resize(offset + bytes.size());
  std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace discgraft_testing
