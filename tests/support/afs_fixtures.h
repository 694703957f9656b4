#pragma once
// Builds AFS archives for tests, independently of the tools: entries laid out from a first data
// offset, each padded with zeros to the boundary (none for a boundary of 1 or less).

#include <cstdint>
#include <vector>

#include "support/file_fixtures.h"

namespace testing_support {

Bytes MakeAfs(const std::vector<Bytes>& entries, std::int64_t firstOffset, std::int64_t boundary);
// The compact form: the first data offset is 8 + 8n rounded up to the boundary.
Bytes MakeCompactAfs(const std::vector<Bytes>& entries, std::int64_t boundary);
// The standard form: data from 524288, boundary 2048.
Bytes MakeStandardAfs(const std::vector<Bytes>& entries);

}  // namespace testing_support
