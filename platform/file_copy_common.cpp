// The padded copy, built on CopyBytes: the same on every host.
#include "file_copy.h"

namespace platform {

void CopyPadded(BinaryFile& source, std::int64_t sourceOffset, BinaryFile& target, std::int64_t targetOffset, std::int64_t count,
                std::span<std::uint8_t> buffer) {
  const CopyOutcome outcome = CopyBytes(source, sourceOffset, target, targetOffset, count, buffer);
  switch (outcome.failure) {
    case CopyOutcome::Failure::None: return;
    case CopyOutcome::Failure::SourceEnded:
      target.WriteZeros(targetOffset + outcome.copied, count - outcome.copied);
      return;
    case CopyOutcome::Failure::Read: throw RuntimeError(outcome.error, source.Name());
    case CopyOutcome::Failure::Write: throw RuntimeError(outcome.error, target.Name());
  }
}

}  // namespace platform
