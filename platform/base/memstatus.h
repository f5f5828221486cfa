// Memory figures of the machine and of this process, read from /proc.
//
// GlobalMemoryStatusEx fills MEMORYSTATUSEX from /proc/meminfo (MemTotal,
// MemAvailable, SwapTotal, SwapFree; 64-bit byte counts) and
// GetProcessMemoryInfo fills PROCESS_MEMORY_COUNTERS from /proc/self/status
// (VmRSS, VmHWM, VmSize, VmPeak; ks::ProcessMemoryInUse adds VmSwap).
// Tests give fake texts with ks::SetProcTextsForTesting.
#pragma once

#include <optional>
#include <string>

#include "platform/base/export.h"
#include "platform/base/types.h"

struct MEMORYSTATUSEX {
  DWORD dwLength;  // set to sizeof(MEMORYSTATUSEX) before the call
  DWORD dwMemoryLoad;  // per cent of physical memory in use
  DWORDLONG ullTotalPhys;
  DWORDLONG ullAvailPhys;
  DWORDLONG ullTotalPageFile;
  DWORDLONG ullAvailPageFile;
  DWORDLONG ullTotalVirtual;
  DWORDLONG ullAvailVirtual;
  DWORDLONG ullAvailExtendedVirtual;
};
using LPMEMORYSTATUSEX = MEMORYSTATUSEX*;

struct MEMORYSTATUS {
  DWORD dwLength;
  DWORD dwMemoryLoad;
  SIZE_T dwTotalPhys;
  SIZE_T dwAvailPhys;
  SIZE_T dwTotalPageFile;
  SIZE_T dwAvailPageFile;
  SIZE_T dwTotalVirtual;
  SIZE_T dwAvailVirtual;
};
using LPMEMORYSTATUS = MEMORYSTATUS*;

struct PROCESS_MEMORY_COUNTERS {
  DWORD cb;
  DWORD PageFaultCount;
  SIZE_T PeakWorkingSetSize;  // VmHWM
  SIZE_T WorkingSetSize;      // VmRSS
  SIZE_T QuotaPeakPagedPoolUsage;
  SIZE_T QuotaPagedPoolUsage;
  SIZE_T QuotaPeakNonPagedPoolUsage;
  SIZE_T QuotaNonPagedPoolUsage;
  SIZE_T PagefileUsage;      // VmSize
  SIZE_T PeakPagefileUsage;  // VmPeak
};
using PPROCESS_MEMORY_COUNTERS = PROCESS_MEMORY_COUNTERS*;

// FALSE with ERROR_INVALID_PARAMETER when dwLength is wrong, or with
// ERROR_INVALID_DATA when the figures cannot be read.
KS_PLATFORM_API BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX status);
// The older form; sizes above SIZE_T are capped as Windows caps them.
KS_PLATFORM_API void GlobalMemoryStatus(LPMEMORYSTATUS status);
// Only the calling process (GetCurrentProcess()) can be asked about;
// `size` must be at least sizeof(PROCESS_MEMORY_COUNTERS).
KS_PLATFORM_API BOOL GetProcessMemoryInfo(HANDLE process, PPROCESS_MEMORY_COUNTERS counters, DWORD size);

namespace ks {

// GlobalMemoryStatusEx's dwMemoryLoad alone, from /proc/meminfo only (no
// process figures): for callers that ask often. nullopt when unreadable.
KS_PLATFORM_API std::optional<DWORD> PhysicalMemoryLoad();

// The memory this process holds, in bytes: its resident pages (VmRSS) and
// those swapped out (VmSwap, 0 when the kernel reports none). Unlike
// PagefileUsage (VmSize, address space reserved) this is memory in use.
// nullopt when /proc/self/status cannot be read.
KS_PLATFORM_API std::optional<uint64_t> ProcessMemoryInUse();

// Replaces the texts of /proc/meminfo and /proc/self/status; std::nullopt
// goes back to the real file.
KS_PLATFORM_API void SetProcTextsForTesting(std::optional<std::string> meminfo, std::optional<std::string> status);

}  // namespace ks
