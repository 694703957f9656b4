#pragma once
// The Win32 handle of an open BinaryFile, for the Windows host's own calls on it.

#include "platform/binary_file.h"
#include "windows_api.h"

namespace platform::win32 {

inline HANDLE HandleOf(const BinaryFile& file) { return reinterpret_cast<HANDLE>(file.Handle()); }

}  // namespace platform::win32
