// The loaded modules of a process for a diagnostic report: the program and
// its shared libraries with their paths, versions, sizes and dates.
//
//   WCHAR text[65536];
//   int n = VelWriteModuleList(GetCurrentProcessId(), text, 65536);
//
// A module handle here is the module's load address. The calling process
// is listed from the dynamic linker (dl_iterate_phdr), another process from
// /proc/<pid>/maps.
#pragma once

#include <vector>

#include "platform/base/types.h"
#include "platform/base/wstr.h"

// The most modules a report lists; a process with more lists none.
constexpr DWORD kVelMaxReportModules = 250;

// Up to `capacity` module handles; false with ERROR_INSUFFICIENT_BUFFER when
// there are more, ERROR_INVALID_PARAMETER for null out pointers.
bool VelEnumProcessModules(DWORD processId, DWORD capacity, HMODULE* modules, DWORD* count);
// The file of a module handle from VelEnumProcessModules; empty when unknown.
ks::wstring VelModuleFileName(DWORD processId, HMODULE module);
// 0 (and an empty buffer) when the modules cannot be listed or none is found.
int VelWriteModuleList(DWORD processId, WCHAR* buffer, int capacity);
