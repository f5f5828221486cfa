#include "import/sdk3d/src/storage/memory_guard.h"

#include <chrono>

#include "import/sdk3d/src/storage/process_state.h"
#include "platform/base/memstatus.h"
#include "platform/base/wintime.h"

namespace sdk3d {
namespace {

constexpr uint32_t kCheckEvery = 10000;
constexpr DWORD kWaitAbove = 95;
constexpr DWORD kResumeAt = 75;
constexpr DWORD kWaitStepMs = 10000;
constexpr int kMaxWaits = 30;
// After a wait the next check comes 4001 additions later.
constexpr uint32_t kCounterAfterWait = 6000;
// How long a new storage's memory-load reading serves the next ones.
constexpr int64_t kReadingLifeNs = 100'000'000;

}  // namespace

DWORD CurrentMemoryLoad() { return ks::PhysicalMemoryLoad().value_or(0); }

DWORD StorageMemoryLoad() {
  LoadReading& last = StorageLoadReading();
  const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count();
  const int64_t at = last.at.load(std::memory_order_relaxed);
  if (at != 0 && now - at < kReadingLifeNs) return last.load.load(std::memory_order_relaxed);
  const DWORD load = CurrentMemoryLoad();
  last.load.store(load, std::memory_order_relaxed);
  last.at.store(now, std::memory_order_relaxed);
  return load;
}

bool MemoryGuardAllowsAddition() {
  uint32_t& counter = AdditionCounter();
  if (counter <= kCheckEvery) return true;
  DWORD load = CurrentMemoryLoad();
  if (load <= kWaitAbove) {
    counter = 0;
    return true;
  }
  for (int waits = 0; load > kResumeAt && waits < kMaxWaits; ++waits) {
    Sleep(kWaitStepMs);
    load = CurrentMemoryLoad();
  }
  if (load > kResumeAt) return false;
  counter = kCounterAfterWait;
  return true;
}

}  // namespace sdk3d
