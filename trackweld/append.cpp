/*
 * Appends files and zeros to an output that may already hold older, longer content.
 * AppendWholeFile walks the input extent by extent, copying data in blocks and passing holes to
 * ZeroRange, which AppendZeros uses too. Both work at explicit offsets and move the file positions
 * only at the end.
 */
#include "append.h"

#include <algorithm>

#include "platform/checked_math.h"
#include "platform/error_subject.h"
#include "platform/file_copy.h"
#include "platform/file_extents.h"
#include "platform/file_identity.h"
#include "shared/block_buffer.h"

namespace trackweld {

namespace {

// [offset, offset + count) of the output reads as zeros afterwards.
void ZeroRange(platform::BinaryFile& output, std::int64_t offset, std::int64_t count, ZeroBlock& zeros) {
  const std::int64_t end = offset + count;
  const std::int64_t length = output.Length();
  // Only bytes the output already has need writing: with offset 100, count 50 and length 120, the
  // loop covers 100 to 120 and SetLength extends the file to 150.
  const std::int64_t written = std::min(end, length);
  for (std::int64_t position = offset; position < written;) {
    const platform::Extent extent = platform::ExtentAt(output, position, written);
    if (extent.data) {
      for (std::int64_t done = 0; done < extent.length;) {
        const auto piece = std::min<std::int64_t>(extent.length - done, static_cast<std::int64_t>(shared::kBlockSize));
        output.Write(position + done, zeros.Bytes().first(static_cast<std::size_t>(piece)));
        done += piece;
      }
    }
    position += extent.length;
  }
  // Only ever lengthens: older bytes behind the range stay, and Join cuts them off at the end.
  if (end > length) output.SetLength(end);
}

}  // namespace

std::span<const std::uint8_t> ZeroBlock::Bytes() {
  if (bytes_.empty()) bytes_.assign(shared::kBlockSize, 0);
  return bytes_;
}

std::int32_t AppendWholeFile(platform::BinaryFile& input, platform::BinaryFile& output, std::span<std::uint8_t> block,
                             ZeroBlock& zeros) {
  // Taken before any byte is copied, so an input too long for 32 bits fails with the output
  // untouched.
  const auto length = platform::NamingSubject(input.Name(), [&] { return platform::CheckedNarrow<std::int32_t>(input.Length()); });
  const std::int64_t from = input.Position();
  const std::int64_t to = output.Position();
  // One file copied onto itself at its own place (input and output folder are one) stays as it is.
  const bool inPlace = from == to && platform::SameFile(input, output);
  for (std::int64_t done = 0; !inPlace && done < length;) {
    const platform::Extent extent = platform::ExtentAt(input, from + done, from + length);
    if (extent.data) {
      // Block by block: the kernel copies such pieces faster than one large run.
      for (std::int64_t moved = 0; moved < extent.length;) {
        const auto piece = std::min<std::int64_t>(extent.length - moved, static_cast<std::int64_t>(block.size()));
        platform::CopyPadded(input, from + done + moved, output, to + done + moved, piece, block);
        moved += piece;
      }
    } else {
      // A hole cannot just be skipped, as an older output may hold data at this place.
      ZeroRange(output, to + done, extent.length, zeros);
    }
    done += extent.length;
  }
  // Also reached when nothing was copied in place, so the next append still lands behind this
  // file.
  input.Seek(from + length);
  output.Seek(to + length);
  return length;
}

void AppendZeros(platform::BinaryFile& output, std::int32_t count, ZeroBlock& zeros) {
  ZeroRange(output, output.Position(), count, zeros);
  // Reads the position again, so ZeroRange must leave it where it was.
  output.Seek(output.Position() + count);
}

}  // namespace trackweld
