#pragma once
// Where an open file holds data and where it has holes: runs that read as zeros and take no
// disk space. Copies and fills use it to leave zeros unwritten where the file already reads
// as zeros.

#include <cstdint>

#include "binary_file.h"

namespace platform {

struct Extent {
  std::int64_t offset = 0;
  std::int64_t length = 0;
  bool data = true;  // false: a hole
};

// The run of data or hole that begins at offset, cut at end (offset < end). Past the end of
// the file everything is a hole. A host that cannot tell reports data up to end.
Extent ExtentAt(const BinaryFile& file, std::int64_t offset, std::int64_t end);

}  // namespace platform
