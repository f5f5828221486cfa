/*
 * Checks that a simulated clock drives the tick counters, the system time, Sleep and timed waits.
 * The tests of the Windows-style calls install a TestClock through ScopedClock, which puts the
 * real clock back when it leaves scope; the wait tests call their clock directly and move it from
 * another thread or wake it by notification.
 */
#include "platform/base/clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/base/wintime.h"

namespace ks {
namespace {

TEST(TestClock, SleepAdvancesInsteadOfBlocking) {
  TestClock clock(5000);
  ScopedClock use(clock);
  EXPECT_EQ(GetTickCount(), 5000u);
  FILETIME before{}, after{};
  GetSystemTimeAsFileTime(&before);
  Sleep(60 * 60 * 1000);  // an hour, at once
  EXPECT_EQ(GetTickCount64(), 5000u + 3600000u);
  GetSystemTimeAsFileTime(&after);
  // FILETIME counts units of 100 ns, ten million to the second.
  EXPECT_EQ(FileTimeValue(after) - FileTimeValue(before), 3600LL * 10000000);
}

TEST(TestClock, TickCountWrapsAsADword) {
  TestClock clock(0xFFFFFFF0ull);
  ScopedClock use(clock);
  const DWORD start = GetTickCount();
  clock.Advance(0x20);
  // 0xFFFFFFF0 + 0x20 is 0x100000010, of which a DWORD keeps 0x10.
  EXPECT_EQ(GetTickCount(), 0x10u);
  EXPECT_EQ(static_cast<DWORD>(GetTickCount() - start), 0x20u);  // unsigned differences still work
  EXPECT_EQ(timeGetTime(), GetTickCount()) << "the multimedia timer reads the same clock";
}

TEST(TestClock, WaiterWakesWhenAdvancedPastItsDeadline) {
  TestClock clock;
  std::mutex mutex;
  std::condition_variable cv;
  std::atomic<bool> done{false};
  const uint64_t deadline = clock.Ticks() + 100;
  std::thread waiter([&] {
    std::unique_lock lock(mutex);
    while (clock.Ticks() < deadline) clock.WaitUntil(lock, cv, deadline);
    done = true;
  });
  while (clock.Waiters() == 0) std::this_thread::yield();
  clock.Advance(50);  // not yet: the waiter goes back to waiting
  EXPECT_FALSE(done);
  // Brings the clock exactly to the deadline, which already counts as reached.
  clock.Advance(50);
  waiter.join();
  EXPECT_TRUE(done);
}

TEST(TestClock, PassedDeadlineReturnsAtOnceAndNotifyStillWakes) {
  TestClock clock;
  std::mutex mutex;
  std::condition_variable cv;
  std::unique_lock lock(mutex);
  clock.WaitUntil(lock, cv, clock.Ticks());  // would hang if it waited
  EXPECT_TRUE(lock.owns_lock());

  // Guarded by the mutex: the notifier can set it once the wait has released the lock.
  bool flag = false;
  std::thread notifier([&] {
    std::lock_guard inner(mutex);
    flag = true;
    cv.notify_all();
  });
  while (!flag) clock.WaitUntil(lock, cv, kNoDeadline);
  notifier.join();
}

TEST(Clock, ScopedClockRestoresTheRealClock) {
  {
    TestClock clock(42);
    ScopedClock use(clock);
    EXPECT_EQ(&CurrentClock(), &clock);
  }
  EXPECT_EQ(&CurrentClock(), &RealClock());
}

}  // namespace
}  // namespace ks
