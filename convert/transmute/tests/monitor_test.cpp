// The memory monitor on a fake environment: a list of samples, pauses
// counted rather than slept, the done flag raised on request.
#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

#include "convert/transmute/src/memory_monitor.h"

namespace {

constexpr uint64_t kMb = 1048576;

class ScriptedMonitor final : public transmute::MonitorEnvironment {
 public:
  explicit ScriptedMonitor(std::vector<std::optional<uint64_t>> samples, size_t doneAfter = SIZE_MAX)
      : samples_(std::move(samples)), doneAfter_(doneAfter) {}
  std::optional<uint64_t> Sample() override {
    const size_t i = taken_++;
    return samples_.empty() ? std::nullopt : samples_[std::min(i, samples_.size() - 1)];
  }
  bool Pause(uint32_t ms) override {
    pausedMs += ms;
    return Done();
  }
  bool Done() override { return taken_ >= doneAfter_; }
  size_t Taken() const { return taken_; }
  uint64_t pausedMs = 0;

 private:
  std::vector<std::optional<uint64_t>> samples_;
  size_t doneAfter_;
  size_t taken_ = 0;
};

TEST(TransmuteMonitor, TheLimitEndsAtTheFirstSampleThatReachesIt) {
  ScriptedMonitor over({120 * kMb});
  EXPECT_EQ(transmute::RunMemoryMonitor(100, over), transmute::kMonitorLimitReached);
  EXPECT_EQ(over.Taken(), 1u);
  ScriptedMonitor growing({50 * kMb, 90 * kMb, 100 * kMb});
  EXPECT_EQ(transmute::RunMemoryMonitor(100, growing), transmute::kMonitorLimitReached);
  EXPECT_EQ(growing.Taken(), 3u);
  EXPECT_EQ(growing.pausedMs, 2u * transmute::kMonitorPauseMs);
  // Past 4 GiB the sample does not wrap: 5 GiB reaches a 4500 MB limit.
  ScriptedMonitor large({5 * 1024 * kMb});
  EXPECT_EQ(transmute::RunMemoryMonitor(4500, large), transmute::kMonitorLimitReached);
}

TEST(TransmuteMonitor, MoreThanThreeHundredUnchangedSamplesEndIt) {
  // The first sample starts the count; 301 more within 3 % end it.
  ScriptedMonitor flat({200 * kMb});
  EXPECT_EQ(transmute::RunMemoryMonitor(0, flat), transmute::kMonitorUnchanged);
  EXPECT_EQ(flat.Taken(), 302u);
  // The band is measured from the sample before and holds its bounds.
  std::vector<std::optional<uint64_t>> drifting;
  double value = 1000 * kMb;
  for (int i = 0; i < 400; ++i) {
    drifting.push_back(static_cast<uint64_t>(value));
    value *= 1.02;
  }
  ScriptedMonitor drift(drifting);
  EXPECT_EQ(transmute::RunMemoryMonitor(0, drift), transmute::kMonitorUnchanged);
  EXPECT_EQ(drift.Taken(), 302u);
  // A step of more than 3 % starts the count again.
  std::vector<std::optional<uint64_t>> stepping(200, 100 * kMb);
  stepping.push_back(110 * kMb);
  stepping.push_back(110 * kMb);
  ScriptedMonitor step(stepping);
  EXPECT_EQ(transmute::RunMemoryMonitor(0, step), transmute::kMonitorUnchanged);
  EXPECT_EQ(step.Taken(), 201u + 301u);
}

TEST(TransmuteMonitor, UnreadableSamplesAndTheDoneFlag) {
  ScriptedMonitor unreadable({std::nullopt}, 500);
  EXPECT_EQ(transmute::RunMemoryMonitor(1, unreadable), transmute::kMonitorDone);
  ScriptedMonitor done({300 * kMb, 10 * kMb}, 2);
  EXPECT_EQ(transmute::RunMemoryMonitor(0, done), transmute::kMonitorDone);
  EXPECT_EQ(done.Taken(), 2u);
}

TEST(TransmuteMonitor, TheDoneFlagWakesAWait) {
  transmute::DoneFlag done;
  EXPECT_FALSE(done.WaitFor(1));
  std::thread setter([&] { done.Set(); });
  // Returns as soon as the flag is set, long before the pause would end.
  EXPECT_TRUE(done.WaitFor(600000));
  setter.join();
  EXPECT_TRUE(done.IsSet());
}

}  // namespace
