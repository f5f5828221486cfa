#include "convert/transmute/src/memory_monitor.h"

#include <chrono>

#include "platform/base/memstatus.h"

namespace transmute {

void DoneFlag::Set() {
  {
    const std::lock_guard<std::mutex> hold(lock_);
    done_ = true;
  }
  changed_.notify_all();
}

bool DoneFlag::WaitFor(uint32_t ms) {
  std::unique_lock<std::mutex> hold(lock_);
  return changed_.wait_for(hold, std::chrono::milliseconds(ms), [this] { return done_.load(); });
}

std::optional<uint64_t> RealMonitorEnvironment::Sample() { return ks::ProcessMemoryInUse(); }

int RunMemoryMonitor(int32_t limitMb, MonitorEnvironment& environment) {
  const double limit = static_cast<double>(static_cast<uint32_t>(limitMb)) * 1048576.0;
  double previous = 0;
  int unchanged = 0;
  while (!environment.Done()) {
    if (const std::optional<uint64_t> sampled = environment.Sample()) {
      const double sample = static_cast<double>(*sampled);
      if (limit != 0 && sample >= limit) return kMonitorLimitReached;
      if (previous != 0) {
        if (sample >= previous * 0.97 && sample <= previous * 1.03) {
          if (++unchanged > kMonitorUnchangedSamples) return kMonitorUnchanged;
        } else {
          unchanged = 0;
        }
      }
      previous = sample;
    }
    if (environment.Pause(kMonitorPauseMs)) break;
  }
  return kMonitorDone;
}

}  // namespace transmute
