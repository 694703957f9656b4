#pragma once
// Win32 error codes (GetLastError) as the run-time errors a Windows tool raises for them.

#include <string>

#include "platform/runtime_error.h"
#include "windows_api.h"

namespace platform::win32 {

ErrorNumber ErrorNumberOfWin32(DWORD error);

[[noreturn]] void ThrowWin32Error(DWORD error, const std::string& subject);

// ThrowWin32Error with GetLastError().
[[noreturn]] void ThrowLastError(const std::string& subject);

}  // namespace platform::win32
