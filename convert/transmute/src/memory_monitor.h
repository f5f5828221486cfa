// The memory monitor: samples the process's memory every 3000 ms until the
// conversion is done (it wakes at once when the done flag is set), and
// ends early when the sample reaches the limit (3) or when the use has
// stayed within 3 % of the sample before for more than 300 samples in a
// row (4). The sample is the memory the process holds, resident plus
// swapped out, in 64 bits.
//
//   DoneFlag done;
//   const int code = RunMemoryMonitor(limitMb, RealMonitorEnvironment(done));
//   // elsewhere: done.Set();
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

namespace transmute {

inline constexpr int kMonitorDone = 0;
inline constexpr int kMonitorLimitReached = 3;
inline constexpr int kMonitorUnchanged = 4;
inline constexpr uint32_t kMonitorPauseMs = 3000;
inline constexpr int kMonitorUnchangedSamples = 300;

// The one flag the conversion thread sets and the monitor waits on.
class DoneFlag {
 public:
  void Set();
  bool IsSet() const { return done_.load(); }
  // Waits up to `ms` milliseconds; true when the flag is set.
  bool WaitFor(uint32_t ms);

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  std::atomic<bool> done_{false};
};

class MonitorEnvironment {
 public:
  virtual ~MonitorEnvironment() = default;
  // The process's memory in bytes; nullopt when it cannot be read.
  virtual std::optional<uint64_t> Sample() = 0;
  // Pauses up to `ms` milliseconds; true when the conversion is done.
  virtual bool Pause(uint32_t ms) = 0;
  virtual bool Done() = 0;
};

// The process's memory (ks::ProcessMemoryInUse) and the done flag.
class RealMonitorEnvironment final : public MonitorEnvironment {
 public:
  explicit RealMonitorEnvironment(DoneFlag& done) : done_(done) {}
  std::optional<uint64_t> Sample() override;
  bool Pause(uint32_t ms) override { return done_.WaitFor(ms); }
  bool Done() override { return done_.IsSet(); }

 private:
  DoneFlag& done_;
};

// The limit in megabytes is taken as an unsigned 32-bit number; 0 none.
int RunMemoryMonitor(int32_t limitMb, MonitorEnvironment& environment);

}  // namespace transmute
