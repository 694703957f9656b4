#pragma once
// The descriptor of an open BinaryFile, for the POSIX host's own calls on it.

#include "platform/binary_file.h"

namespace platform::posix {

inline int DescriptorOf(const BinaryFile& file) { return static_cast<int>(file.Handle()); }

}  // namespace platform::posix
