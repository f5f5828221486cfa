// The lock word of a mesh or collection (ks::LockWord: 0 free, 1 taken,
// taken by compare-and-exchange; a taker that finds it taken sleeps on the
// platform clock and tries again), held here with a retry interval per
// hold.
#pragma once

#include "platform/base/types.h"
#include "platform/com/collection_guard.h"

namespace sdk3d {

using LockWord = ks::LockWord;

struct AdoptLock {};
inline constexpr AdoptLock kAdoptLock{};

// How often the collections of geometries and renderables try again for
// their lock: adding an element, every 3 s; reading their cache, every
// 10 ms.
inline constexpr DWORD kAddSleepMs = 3000;
inline constexpr DWORD kCacheSleepMs = 10;

// Holds a lock word for a scope (taking it, retrying every sleepMs, or
// adopting one already taken).
class LockHold {
 public:
  LockHold(LockWord& w, DWORD sleepMs) : w_(w) { w_.lock(sleepMs); }
  LockHold(LockWord& w, AdoptLock) : w_(w) {}
  ~LockHold() { w_.unlock(); }
  LockHold(const LockHold&) = delete;
  LockHold& operator=(const LockHold&) = delete;

 private:
  LockWord& w_;
};

}  // namespace sdk3d
