// Data and holes of an open file on the POSIX host (SEEK_DATA, SEEK_HOLE).
#include "platform/file_extents.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "open_file.h"
#include "system_calls.h"

namespace platform {

Extent ExtentAt(const BinaryFile& file, std::int64_t offset, std::int64_t end) {
  const off_t data = posix::Lseek(posix::DescriptorOf(file), offset, SEEK_DATA);
  if (data < 0) {
    // ENXIO: no data from offset on. Anything else: the file system cannot say.
    return {offset, end - offset, errno != ENXIO};
  }
  if (data > offset) return {offset, std::min<std::int64_t>(data, end) - offset, false};
  const off_t hole = posix::Lseek(posix::DescriptorOf(file), offset, SEEK_HOLE);
  if (hole <= offset) return {offset, end - offset, true};
  return {offset, std::min<std::int64_t>(hole, end) - offset, true};
}

}  // namespace platform
