#pragma once
// The Windows headers the Win32 backend draws with: the host layer's <windows.h>, without the
// macros that would rename the kit's own functions (platform/win32/windows_api.h), and the
// common controls and the shell's interfaces on top.

#include "platform/win32/windows_api.h"
// After windows.h, whose types they use.
#include <commctrl.h>
#include <shlobj.h>
#include <shobjidl.h>
