#pragma once
// The byte patterns that find a directory record. Each begins at the record's file-flags byte
// (directory_record.h): flags, file unit size 0, interleave gap 0, volume sequence number 1 in
// both byte orders, then the identifier's length and the identifier. A key found at index m
// means the record starts at m - 25, so its recording date lies at m - 7.

#include <cstdint>
#include <string>
#include <string_view>

#include "directory_record.h"

namespace discgraft {

// Distance from a key's index back to the record's recording date, and back to its start.
inline constexpr std::int32_t kDateBeforeKey = kFileFlagsAt - kDateAt;
inline constexpr std::int32_t kRecordBeforeKey = kFileFlagsAt;

// A plain file: the identifier is the name followed by ";1", so its length is the name's + 2.
std::string FileKey(std::string_view name);
// A directory: the identifier is the name alone.
std::string FolderKey(std::string_view name);
// The "." record of a directory (identifier 0x00) and its ".." record (identifier 0x01).
std::string SelfKey();
std::string ParentKey();

}  // namespace discgraft
