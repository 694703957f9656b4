// Holes of a sparse file, as the file system lists the allocated ranges of an open file.
#include "platform/file_extents.h"

#include <algorithm>

#include "open_file.h"
#include "system_calls.h"

namespace platform {

Extent ExtentAt(const BinaryFile& file, std::int64_t offset, std::int64_t end) {
  const std::int64_t length = file.Length();
  if (offset >= length) return {offset, end - offset, false};
  const std::int64_t stop = std::min(end, length);
  FILE_ALLOCATED_RANGE_BUFFER query{};
  query.FileOffset.QuadPart = offset;
  query.Length.QuadPart = stop - offset;
  FILE_ALLOCATED_RANGE_BUFFER first{};  // the first allocated range is all that is needed
  DWORD got = 0;
  const bool answered =
      win32::Ioctl(win32::HandleOf(file), FSCTL_QUERY_ALLOCATED_RANGES, &query, sizeof query, &first, sizeof first, &got) || GetLastError() == ERROR_MORE_DATA;
  // A file system that cannot tell: data up to the end of the file.
  if (!answered) return {offset, stop - offset, true};
  if (got < sizeof first) return {offset, end - offset, false};  // nothing allocated from offset on
  const std::int64_t dataStart = std::max(first.FileOffset.QuadPart, offset);
  if (dataStart > offset) return {offset, std::min(dataStart, stop) - offset, false};
  const std::int64_t dataEnd = first.FileOffset.QuadPart + first.Length.QuadPart;
  return {offset, std::min(dataEnd, stop) - offset, true};
}

}  // namespace platform
