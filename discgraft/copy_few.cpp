/*
 * Holds the whole run in memory between one read and one write, so overlapping ranges of one image
 * copy correctly.
 */
#include "copy_few.h"

#include <vector>

namespace discgraft {

void CopyFew(platform::BinaryFile& from, std::int64_t fromOffset, platform::BinaryFile& to, std::int64_t toOffset,
             std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  from.ReadPadded(fromOffset, bytes);
  to.Write(toOffset, bytes);
}

}  // namespace discgraft
