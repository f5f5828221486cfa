// The clock every timed call goes through, replaceable in tests.
//
// GetTickCount, the system time calls, Sleep and the timeouts of the wait
// calls all read ks::CurrentClock(). The default is the real clock. A test
// installs a ks::TestClock and moves time by hand:
//
//   ks::TestClock clock;
//   ks::ScopedClock use(clock);
//   Sleep(500);              // returns at once; the clock is 500 ms later
//   clock.Advance(1000);     // wakes every WaitUntil whose deadline passed
//
// Code that waits for a deadline (timers, timeouts) calls WaitUntil with its
// own mutex and condition variable: it returns when the condition variable is
// notified, when the deadline passes, or (test clock) whenever the time moves,
// and may return early, so callers loop and re-check their state and Ticks().
// Do not call Advance while holding a mutex that a waiter passes to WaitUntil.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/base/export.h"
#include "platform/base/types.h"

namespace ks {

// WaitUntil deadline that never comes.
constexpr uint64_t kNoDeadline = UINT64_MAX;

class KS_PLATFORM_API Clock {
 public:
  virtual ~Clock();
  // Milliseconds of a monotonic count (GetTickCount64).
  virtual uint64_t Ticks() = 0;
  // The time of day as FILETIME units: 100 ns since 1601-01-01 UTC.
  virtual int64_t Now() = 0;
  virtual void Sleep(DWORD milliseconds) = 0;
  // Blocks with `lock` (a lock of the mutex paired with `cv`) as described
  // above; `lock` is held again on return.
  virtual void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, uint64_t deadlineTicks) = 0;
};

KS_PLATFORM_API Clock& RealClock();
KS_PLATFORM_API Clock& CurrentClock();
// Installs `clock` for the whole process; null goes back to the real clock.
KS_PLATFORM_API void SetClock(Clock* clock);

// A clock that moves only when told to. Sleep advances it instead of blocking.
class KS_PLATFORM_API TestClock : public Clock {
 public:
  // Starts at `ticks` ms and at `now` (FILETIME units; default 2024-01-01
  // 00:00:00 UTC).
  explicit TestClock(uint64_t ticks = 1000000, int64_t now = 133485408000000000LL);
  ~TestClock() override;
  uint64_t Ticks() override;
  int64_t Now() override;
  void Sleep(DWORD milliseconds) override;
  void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, uint64_t deadlineTicks) override;
  // Moves both the tick count and the time of day and wakes the waiters.
  void Advance(uint64_t milliseconds);
  // How many threads are inside WaitUntil, so a test can wait until a
  // thread under test has started waiting before it moves the time.
  size_t Waiters();

 private:
  struct Waiter {
    std::mutex* mutex;
    std::condition_variable* cv;
    int busy;  // Advance calls still notifying this waiter
  };
  std::mutex mutex_;
  std::condition_variable idle_;
  uint64_t ticks_;
  int64_t now_;
  std::vector<Waiter*> waiters_;
};

// Installs a clock for a scope and restores the previous one.
class KS_PLATFORM_API ScopedClock {
 public:
  explicit ScopedClock(Clock& clock);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  Clock* previous_;
};

}  // namespace ks
