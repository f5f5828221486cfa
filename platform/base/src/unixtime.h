// Conversions between POSIX timespec values and FILETIME (100 ns since
// 1601-01-01 UTC).
#pragma once

#include <ctime>

#include "platform/base/types.h"

namespace ks {

// 100-ns intervals between 1601-01-01 and 1970-01-01.
constexpr int64_t kUnixEpochAsFileTime = 116444736000000000LL;

inline FILETIME FileTimeFromUnix(const timespec& t) {
  const uint64_t v = static_cast<uint64_t>(kUnixEpochAsFileTime + t.tv_sec * 10000000LL + t.tv_nsec / 100);
  return FILETIME{static_cast<DWORD>(v), static_cast<DWORD>(v >> 32)};
}

inline timespec UnixFromFileTime(const FILETIME& f) {
  const int64_t v = static_cast<int64_t>((static_cast<uint64_t>(f.dwHighDateTime) << 32) | f.dwLowDateTime) -
                    kUnixEpochAsFileTime;
  int64_t sec = v / 10000000, rest = v % 10000000;
  if (rest < 0) --sec, rest += 10000000;
  return timespec{static_cast<time_t>(sec), static_cast<long>(rest * 100)};
}

}  // namespace ks
