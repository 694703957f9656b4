#pragma once
// The Windows headers the Win32 backend draws with, without the macros that would rename the
// kit's own functions (as platform/win32/windows_api.h does for the host layer).

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, whose types they use.
#include <commctrl.h>
#include <shlobj.h>
#include <shobjidl.h>

#undef DeleteFile
#undef MoveFile
