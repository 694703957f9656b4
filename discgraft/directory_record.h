#pragma once
// Where the fields of an ISO 9660 directory record lie, counted from the record's first byte
// (its length byte). The patcher finds a record by bytes it holds (record_keys.h, or a bare
// identifier) and reaches the fields it copies from there.

#include <cstdint>

namespace discgraft {

// The extent location and the data length, each in both byte orders: bytes 2 to 17.
inline constexpr std::int32_t kExtentAt = 2;
inline constexpr std::int32_t kExtentAndLengthSize = 16;
// The recording date and time: bytes 18 to 24.
inline constexpr std::int32_t kDateAt = 18;
inline constexpr std::int32_t kDateLength = 7;
inline constexpr std::int32_t kFileFlagsAt = 25;
inline constexpr std::int32_t kIdentifierAt = 33;

}  // namespace discgraft
