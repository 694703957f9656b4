// Copies through the caller's buffer: Windows has no call that copies a range of one open
// file into another inside the kernel.
#include "platform/file_copy.h"

#include <algorithm>

namespace platform {

CopyOutcome CopyBytes(BinaryFile& source, std::int64_t sourceOffset, BinaryFile& target, std::int64_t targetOffset,
                      std::int64_t count, std::span<std::uint8_t> buffer) {
  CopyOutcome outcome;
  while (outcome.copied < count) {
    const auto piece = static_cast<std::size_t>(std::min<std::int64_t>(count - outcome.copied, static_cast<std::int64_t>(buffer.size())));
    const auto bytes = buffer.first(piece);
    std::size_t got = 0;
    try {
      got = source.ReadSome(sourceOffset + outcome.copied, bytes);
    } catch (const RuntimeError& error) {
      outcome.failure = CopyOutcome::Failure::Read;
      outcome.error = error.Number();
      return outcome;
    }
    if (got == 0) {
      outcome.failure = CopyOutcome::Failure::SourceEnded;
      return outcome;
    }
    try {
      target.Write(targetOffset + outcome.copied, bytes.first(got));
    } catch (const RuntimeError& error) {
      outcome.failure = CopyOutcome::Failure::Write;
      outcome.error = error.Number();
      return outcome;
    }
    outcome.copied += static_cast<std::int64_t>(got);
  }
  return outcome;
}

}  // namespace platform
