#include "kernel/src/vantre_scan_control.h"

#include "platform/base/clock.h"

VantreScanControl::VantreScanControl() : clock_(ks::CurrentClock()) {}

void VantreScanControl::Lower(std::atomic<int>& counter) {
  --counter;
  Wake();
}

void VantreScanControl::Stop() {
  stop = true;
  Wake();
}

void VantreScanControl::Wake() {
  // Taking the mutex orders the wake after a waiter's look at its
  // condition, so no wake is lost between the look and the wait.
  { std::lock_guard lock(mutex_); }
  wake_.notify_all();
}

bool VantreScanControl::WaitFor(uint32_t ms, const std::function<bool()>& done) {
  ks::Clock& clock = clock_;
  const uint64_t deadline = clock.Ticks() + ms;
  std::unique_lock lock(mutex_);
  for (;;) {
    if (done()) return true;
    if (stop.load() || clock.Ticks() >= deadline) return false;
    // A wake or a step of the clock only makes the loop look again.
    clock.WaitUntil(lock, wake_, deadline);
  }
}

bool VantreScanControl::WaitWhileRaised(const std::atomic<int>& counter, uint32_t stepMs,
                                        const std::atomic<bool>* alsoStop) {
  const auto stopped = [&] { return stop.load() || (alsoStop != nullptr && alsoStop->load()); };
  while (counter.load() > 0) {
    if (stopped()) return false;
    WaitFor(stepMs, [&] { return counter.load() <= 0 || stopped(); });
  }
  return !stopped();
}
