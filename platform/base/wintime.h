// Tick counts, the time of day and FILETIME/SYSTEMTIME conversions, read from
// ks::CurrentClock() (clock.h) so tests control them.
//
// FILETIME counts 100 ns since 1601-01-01 UTC; SYSTEMTIME splits a time into
// calendar fields (wDayOfWeek 0 = Sunday). Local times use the zone of the
// process (TZ) at the moment converted.
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"

using LPSYSTEMTIME = SYSTEMTIME*;
using LPFILETIME = FILETIME*;
using LPWORD = WORD*;

KS_PLATFORM_API DWORD GetTickCount();
KS_PLATFORM_API ULONGLONG GetTickCount64();
// The multimedia timer's milliseconds: the same count as GetTickCount.
KS_PLATFORM_API DWORD timeGetTime();
// Waits on the current clock; a test clock advances instead.
KS_PLATFORM_API void Sleep(DWORD milliseconds);

KS_PLATFORM_API void GetSystemTime(LPSYSTEMTIME systemTime);
KS_PLATFORM_API void GetLocalTime(LPSYSTEMTIME systemTime);
KS_PLATFORM_API void GetSystemTimeAsFileTime(LPFILETIME fileTime);

// FALSE with ERROR_INVALID_PARAMETER for out-of-range fields or times.
KS_PLATFORM_API BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime);
KS_PLATFORM_API BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime);
KS_PLATFORM_API BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime);
KS_PLATFORM_API BOOL LocalFileTimeToFileTime(const FILETIME* localFileTime, LPFILETIME fileTime);
// The MS-DOS date and time words of a time (taken as it stands, so pass a
// local file time for a local DOS time): date = (year - 1980) << 9 |
// month << 5 | day, time = hour << 11 | minute << 5 | seconds / 2, the odd
// second dropped. FALSE with ERROR_INVALID_PARAMETER outside 1980-01-01 to
// 2107-12-31, the years the format holds.
KS_PLATFORM_API BOOL FileTimeToDosDateTime(const FILETIME* fileTime, LPWORD fatDate, LPWORD fatTime);
// -1, 0 or 1 as the first time is earlier, equal or later.
KS_PLATFORM_API LONG CompareFileTime(const FILETIME* first, const FILETIME* second);

namespace ks {

inline int64_t FileTimeValue(const FILETIME& f) {
  return static_cast<int64_t>((static_cast<uint64_t>(f.dwHighDateTime) << 32) | f.dwLowDateTime);
}
inline FILETIME FileTimeFromValue(int64_t v) {
  const auto u = static_cast<uint64_t>(v);
  return FILETIME{static_cast<DWORD>(u), static_cast<DWORD>(u >> 32)};
}

}  // namespace ks
