// Diagnostic report fragments about the machine: processor and memory
// figures, the system version and the display driver. Each writer fills a
// caller's wide-character buffer of `capacity` characters with one XML
// fragment (elements separated by line feeds), always terminated, and
// returns its length (0 on failure, with an empty buffer).
//
//   SYSTEM_INFO info; VelGetSystemInfo(info);
//   WCHAR text[2048];
//   int n = VelWriteSystemInfo(info, text, 2048);
#pragma once

#include "platform/base/memstatus.h"
#include "platform/base/types.h"
#include "platform/registry/registry.h"
#include "utility/ui/vel_system_records.h"

int VelWriteSystemInfo(const SYSTEM_INFO& info, WCHAR* buffer, int capacity);
int VelWriteOsVersionInfo(const OSVERSIONINFOW& info, WCHAR* buffer, int capacity);
int VelWriteMemoryStatus(const MEMORYSTATUS& status, WCHAR* buffer, int capacity);
// 0 when no display driver is registered.
int VelWriteVideoDriverInfo(WCHAR* buffer, int capacity);
// The driver-settings key of the first display device (read access), or
// null; the caller closes it.
HKEY VelOpenVideoDriverKey();
