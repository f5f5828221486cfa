/*
 * Supplies time through one replaceable, process-wide clock: CurrentClock yields the installed
 * clock, or the real one when none is set. The test clock keeps its own time, which moves only
 * through Advance or Sleep. Its waiters register under the clock's mutex, and Advance wakes them
 * through their own mutex and condition variable.
 */
#include "platform/base/clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace ks {
namespace {

class SystemClock : public Clock {
 public:
  uint64_t Ticks() override {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
  int64_t Now() override {
    using namespace std::chrono;
    const auto since1970 = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    // Nanoseconds become 100 ns units, so one second after 1970 adds 10,000,000 to the offset.
    return 116444736000000000LL + since1970 / 100;
  }
  void Sleep(DWORD milliseconds) override {
    if (milliseconds == 0) {
      std::this_thread::yield();
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
  }
  // May return before the deadline, on a notify or a spurious wakeup, so callers recheck their
  // condition.
  void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, uint64_t deadlineTicks) override {
    if (deadlineTicks == kNoDeadline) {
      cv.wait(lock);
      return;
    }
    const uint64_t now = Ticks();
    // Also keeps the unsigned subtraction below from wrapping into a huge wait.
    if (deadlineTicks <= now) return;
    cv.wait_for(lock, std::chrono::milliseconds(deadlineTicks - now));
  }
};

std::atomic<Clock*> gCurrent{nullptr};

}  // namespace

Clock::~Clock() = default;

Clock& RealClock() {
  static auto* clock = new SystemClock;  // outlives static destructors
  return *clock;
}

Clock& CurrentClock() {
  Clock* clock = gCurrent.load(std::memory_order_acquire);
  return clock ? *clock : RealClock();
}

void SetClock(Clock* clock) { gCurrent.store(clock, std::memory_order_release); }

TestClock::TestClock(uint64_t ticks, int64_t now) : ticks_(ticks), now_(now) {}

TestClock::~TestClock() {
  if (gCurrent.load() == this) SetClock(nullptr);
}

uint64_t TestClock::Ticks() {
  std::lock_guard lock(mutex_);
  return ticks_;
}

int64_t TestClock::Now() {
  std::lock_guard lock(mutex_);
  return now_;
}

void TestClock::Sleep(DWORD milliseconds) { Advance(milliseconds); }

void TestClock::WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, uint64_t deadlineTicks) {
  Waiter self{lock.mutex(), &cv, 0};
  {
    std::lock_guard guard(mutex_);
    if (ticks_ >= deadlineTicks) return;
    waiters_.push_back(&self);
  }
  // An Advance after the registration must take `lock` before notifying, so
  // it cannot slip in between the check above and this wait.
  cv.wait(lock);
  // Leave the list only once no Advance is still notifying through `self`;
  // `lock` is released meanwhile because such an Advance needs it.
  lock.unlock();
  {
    std::unique_lock guard(mutex_);
    idle_.wait(guard, [&] { return self.busy == 0; });
    waiters_.erase(std::find(waiters_.begin(), waiters_.end(), &self));
  }
  lock.lock();
}

// Wakes every registered waiter, even one whose deadline is still ahead. The caller must not hold
// a waiter's mutex, which is locked here.
void TestClock::Advance(uint64_t milliseconds) {
  std::vector<Waiter*> woken;
  {
    std::lock_guard guard(mutex_);
    ticks_ += milliseconds;
    // One millisecond is 10,000 units of 100 ns: Advance(5) adds 50,000.
    now_ += static_cast<int64_t>(milliseconds) * 10000;
    woken = waiters_;
    // The waiters live on their threads' stacks; a nonzero count keeps them there after mutex_ is
    // released. Holding mutex_ while notifying could deadlock, since WaitUntil takes it with the
    // waiter's lock held.
    for (auto* waiter : woken) ++waiter->busy;
  }
  for (auto* waiter : woken) {
    std::lock_guard waiterLock(*waiter->mutex);
    waiter->cv->notify_all();
  }
  {
    std::lock_guard guard(mutex_);
    for (auto* waiter : woken) --waiter->busy;
  }
  idle_.notify_all();
}

size_t TestClock::Waiters() {
  std::lock_guard guard(mutex_);
  return waiters_.size();
}

// Nested scopes must end in reverse order, as each restores the clock it found.
ScopedClock::ScopedClock(Clock& clock) : previous_(gCurrent.load()) { SetClock(&clock); }
ScopedClock::~ScopedClock() { SetClock(previous_); }

}  // namespace ks
