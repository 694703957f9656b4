#pragma once
// ISO 9660 images for the patcher's tests: real ones made by genisoimage from a small tree, read
// back with libcdio's iso-info and isoinfo, and small hand-made ones for what real tools never
// produce. An independent tree walker tells where each record lies, so a test can predict every
// byte of a patched image.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/file_fixtures.h"

namespace discgraft_testing {

using testing_support::Bytes;
namespace fs = std::filesystem;

// The absolute path of a program found on PATH (a test failure when there is none).
std::string ToolPath(const std::string& name);

// The test tree: MUSIC.ADX, MUSIC.SFA, README (no extension), OTHER/SAME.BIN, SUB/SAME.BIN and
// SUB/DEEP/X.BIN, with contents that depend on nothing but the names. Every file and folder
// gets its own time: base + 61 s per entry, so each date in an image is distinct.
void MakeTree(const fs::path& root, std::chrono::sys_seconds base);
inline constexpr const char* kTreeFolders[] = {"OTHER", "SUB", "DEEP"};

// Why a test that makes or reads real images skips on Windows.
inline constexpr const char* kImageToolsAreLinuxPrograms = "genisoimage and libcdio's readers, which make and read the images, are Linux programs";

// genisoimage -quiet [extra...] -o image tree, run under TZ=UTC.
void MakeIso(const fs::path& tree, const fs::path& image, const std::vector<std::string>& extra = {});
// xorriso -as mkisofs: its root directory lies in sector 18.
void MakeXorrisoIso(const fs::path& tree, const fs::path& image);

// TZ=UTC iso-info -l: "/SUB/SAME.BIN" (names in upper case, without version or the dot of a
// name without extension: "/README") -> "Jan 01 2002 00:00:00";
// the "." and ".." entries of a directory are "/SUB/." and "/SUB/..", the root's "/." and "/..".
std::map<std::string, std::string> IsoInfoDates(const fs::path& image);
// iso-info's "Volume" line.
std::string IsoInfoVolume(const fs::path& image);
// isoinfo -x: the contents of one file of the image ("/MUSIC.ADX;1").
std::string ExtractFile(const fs::path& image, const std::string& isoPath);

// Every directory record of the image by path (the same naming as IsoInfoDates, plus "/SUB" for
// the folder's own record in its parent), with the file offset of its first byte, found by
// walking the tree from the primary volume descriptor.
std::map<std::string, std::size_t> RecordOffsets(const Bytes& image);
// The directories' paths in the order their extents lie in the image ("/", "/OTHER", ...).
std::vector<std::string> DirectoriesInImageOrder(const Bytes& image);

inline constexpr std::size_t kRecordDate = 18;
inline constexpr std::size_t kRecordExtent = 2;

// Copies count bytes at each record's field from one image to another at the same records
// (found in each image by RecordOffsets).
void CopyField(const Bytes& from, Bytes& to, const std::string& path, std::size_t field, std::size_t count);

// A directory record: length, extended attribute length 0, extent and data length in both byte
// orders, the 7 date bytes, flags, unit size 0, gap 0, volume sequence number 1, identifier,
// and a padding byte when needed to make the length even.
Bytes Record(const std::string& identifier, bool folder, std::uint32_t extent, std::uint32_t length, const Bytes& date);
// The 7 date bytes used for hand-made records: a distinct date for each seed.
Bytes DateOf(std::uint8_t seed);
// Puts bytes into an image at offset, growing it as needed.
void Put(Bytes& image, std::size_t offset, const Bytes& bytes);

}  // namespace discgraft_testing
