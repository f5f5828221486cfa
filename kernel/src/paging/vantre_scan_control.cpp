#include "kernel/src/paging/vantre_scan_control.h"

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

bool VantreScanControl::BeginPass() {
  // The pause is looked at under the mutex that WaitForPass takes after
  // raising it, so a pass either starts before the wait sees it or not at all.
  std::lock_guard lock(mutex_);
  if (pause.load() > 0) return false;
  inPass_ = true;
  return true;
}

void VantreScanControl::EndPass() {
  {
    std::lock_guard lock(mutex_);
    inPass_ = false;
  }
  passEnded_.notify_all();
}

void VantreScanControl::WaitForPass() {
  std::unique_lock lock(mutex_);
  passEnded_.wait(lock, [this] { return !inPass_; });
}

VantreScanPause::VantreScanPause(VantreScanControl& control) : control_(control) {
  control_.Raise(control_.pause);
  // A build waiting while the scene is busy looks at the pause again.
  control_.Wake();
  control_.WaitForPass();
}

VantreScanPause::~VantreScanPause() { control_.Lower(control_.pause); }
