// The lock word of a mesh or collection: 0 free, 1 taken; taken by
// compare-and-exchange, released by decrement. A taker that finds it taken
// sleeps (through the platform clock) and tries again.
#pragma once

#include "platform/base/interlocked.h"
#include "platform/base/types.h"
#include "platform/base/wintime.h"

namespace sdk3d {

class LockWord {
 public:
  void Acquire(DWORD sleepMs) {
    while (!TryAcquire()) Sleep(sleepMs);
  }
  bool TryAcquire() { return InterlockedCompareExchange(&word_, 1, 0) == 0; }
  void Release() { InterlockedDecrement(&word_); }

 private:
  LONG volatile word_ = 0;
};

struct AdoptLock {};
inline constexpr AdoptLock kAdoptLock{};

// Holds a lock word for a scope (taking it, or adopting one already taken).
class LockHold {
 public:
  LockHold(LockWord& w, DWORD sleepMs) : w_(w) { w_.Acquire(sleepMs); }
  LockHold(LockWord& w, AdoptLock) : w_(w) {}
  ~LockHold() { w_.Release(); }
  LockHold(const LockHold&) = delete;
  LockHold& operator=(const LockHold&) = delete;

 private:
  LockWord& w_;
};

}  // namespace sdk3d
