#pragma once
// <windows.h> for the Win32 host layer, without the macros that would rename the layer's own
// functions: DeleteFile and MoveFile are macros there (for their A and W forms), and so would
// platform::DeleteFile and platform::MoveFile become in every source that includes it.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <winioctl.h>  // after windows.h, whose types it uses

#undef DeleteFile
#undef MoveFile
