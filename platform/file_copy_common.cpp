// The copy through the buffer and the padded copy, built on CopyBytes: the same on every host.
#include "file_copy_common.h"

#include <algorithm>

namespace platform {

bool CopyPieceThroughBuffer(BinaryFile& source, std::int64_t sourceOffset, BinaryFile& target, std::int64_t targetOffset,
                            std::int64_t count, std::span<std::uint8_t> buffer, CopyOutcome& outcome) {
  // The caller's loop keeps count above outcome.copied. The buffer must not be empty, since a read
  // of zero bytes is taken below as the end of the source.
  const auto piece = static_cast<std::size_t>(std::min<std::int64_t>(count - outcome.copied, static_cast<std::int64_t>(buffer.size())));
  const auto bytes = buffer.first(piece);
  std::size_t got = 0;
  try {
    got = source.ReadSome(sourceOffset + outcome.copied, bytes);
  } catch (const RuntimeError& error) {
    outcome.failure = CopyOutcome::Failure::Read;
    outcome.error = error.Number();
    return false;
  }
  if (got == 0) {
    outcome.failure = CopyOutcome::Failure::SourceEnded;
    return false;
  }
  try {
    // Only the bytes read are written: with a 4096-byte buffer and 1000 bytes left, 1000 go out
    // and the next call finds the end.
    target.Write(targetOffset + outcome.copied, bytes.first(got));
  } catch (const RuntimeError& error) {
    outcome.failure = CopyOutcome::Failure::Write;
    outcome.error = error.Number();
    return false;
  }
  // Counted only after the whole write, so a write that fails partway leaves copied at the start
  // of this piece.
  outcome.copied += static_cast<std::int64_t>(got);
  return true;
}

void CopyPadded(BinaryFile& source, std::int64_t sourceOffset, BinaryFile& target, std::int64_t targetOffset, std::int64_t count,
                std::span<std::uint8_t> buffer) {
  const CopyOutcome outcome = CopyBytes(source, sourceOffset, target, targetOffset, count, buffer);
  switch (outcome.failure) {
    case CopyOutcome::Failure::None: return;
    case CopyOutcome::Failure::SourceEnded:
      // With count 1000 and a source that ends after 600, 400 zeros go to targetOffset + 600.
      target.WriteZeros(targetOffset + outcome.copied, count - outcome.copied);
      return;
    // The outcome carries only an error number, so the failing side decides which file the error
    // names.
    case CopyOutcome::Failure::Read: throw RuntimeError(outcome.error, source.Name());
    case CopyOutcome::Failure::Write: throw RuntimeError(outcome.error, target.Name());
  }
}

}  // namespace platform
