// The version a library reports through its exported "DllGetVersion".
//
//   const DWORD version = VelGetDllVersion(u"comctl32.dll");   // 0x00060000: 6.0
//   if (HIWORD(version) >= 6) ...
//
// The library is loaded for the call and unloaded after it. "comctl32.dll"
// (any case, without a folder) is the window layer's common controls; any
// other library is named by its path (a bare name is not searched for).
#pragma once

#include "platform/base/types.h"

// (major << 16) | minor; 0 when the library does not load, exports no
// DllGetVersion of its own, or the call fails.
DWORD VelGetDllVersion(const WCHAR* path);
