// The 32-bit progress pair a status callback hears for a transfer counted
// in 64 bits: a total over 32 bits shifts both values by the same amount,
// so their ratio stays; a total of 0 (size not known) stays 0.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/base/types.h"

namespace ks::net {

inline void ScaleProgress(std::int64_t now, std::int64_t total, ULONG& progress, ULONG& progressMax) {
  std::uint64_t n = now > 0 ? static_cast<std::uint64_t>(now) : 0;
  std::uint64_t t = total > 0 ? static_cast<std::uint64_t>(total) : 0;
  while (t > 0xFFFFFFFFull) {
    t >>= 1;
    n >>= 1;
  }
  progress = static_cast<ULONG>(std::min<std::uint64_t>(n, 0xFFFFFFFFull));
  progressMax = static_cast<ULONG>(t);
}

}  // namespace ks::net
