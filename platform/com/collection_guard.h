// The guards a ks::Collection (collection.h) takes around its elements.
// Each is a BasicLockable (lock/unlock, also try_lock), so std::lock_guard
// and std::unique_lock hold it; any other such type (std::mutex) serves too.
//
//   ks::NoGuard   nothing: a collection only its apartment's thread touches
//   ks::LockWord  a word taken by compare-and-exchange (0 free, 1 taken); a
//                 failed attempt sleeps kRetryMs on the platform clock and
//                 tries again. For collections another thread walks while
//                 the owner fills them (the 2D model's page watch).
#pragma once

#include "platform/base/interlocked.h"
#include "platform/base/types.h"
#include "platform/base/wintime.h"

namespace ks {

struct NoGuard {
  void lock() {}
  bool try_lock() { return true; }
  void unlock() {}
};

class LockWord {
 public:
  static constexpr DWORD kRetryMs = 100;

  void lock() {
    while (!try_lock()) Sleep(kRetryMs);
  }
  bool try_lock() { return InterlockedCompareExchange(&word_, 1, 0) == 0; }
  void unlock() { InterlockedExchange(&word_, 0); }

 private:
  LONG volatile word_ = 0;
};

}  // namespace ks
