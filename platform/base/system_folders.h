// The folders the operating system keeps its own files in, in the shape of
// the Windows calls: the "Windows folder" is /usr (the system's programs
// and data) and the "System folder" /usr/lib (its shared libraries, where a
// library named without a folder is looked for).
//
//   WCHAR system[MAX_PATH];
//   if (GetSystemDirectoryW(system, MAX_PATH)) ... "/usr/lib" ...
//
// Both answer the length without the terminator, or the size needed with
// it when `size` is too small (the buffer then untouched), as on Windows.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"

KS_PLATFORM_API UINT GetWindowsDirectoryW(LPWSTR buffer, UINT size);
KS_PLATFORM_API UINT GetSystemDirectoryW(LPWSTR buffer, UINT size);
