#pragma once
// Pieces of the copies that every host shares (file_copy.h has the functions).

#include "file_copy.h"

namespace platform {

// Copies the next piece of a copy of count bytes through the buffer (at most buffer.size()
// bytes, read at sourceOffset + outcome.copied) and counts it in outcome. False when the copy
// ends there: the source ended or a read or write failed, as outcome then says.
bool CopyPieceThroughBuffer(BinaryFile& source, std::int64_t sourceOffset, BinaryFile& target, std::int64_t targetOffset,
                            std::int64_t count, std::span<std::uint8_t> buffer, CopyOutcome& outcome);

}  // namespace platform
