// VantreScanControl: the counters and flags through which a scene and its
// background threads coordinate, and their interruptible waits.
//
//   busy   raised by the interface while it draws or writes; connectivity
//          builds wait while it is above 0;
//   pause  raised by a reset while it deletes the tree; the scan thread
//          starts no pass meanwhile, and the reset waits for the pass
//          under way to end (BeginPass / EndPass / WaitForPass);
//   abort  set by every tree change; ends the running scan pass;
//   stop   ends the scan thread (and every wait of it at once).
//
// Waits run on the clock that was current when the control was made
// (ks::CurrentClock()) and end early when Wake is called, so a test moves a
// ks::TestClock instead of sleeping and destroying a scene never waits out
// a sleep. A control made before a test installs its clock keeps the real
// one, so a clock that goes away never strands a waiting thread.
//
//   control.Raise(control.busy);  ...draw...  control.Lower(control.busy);
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

#include "platform/base/clock.h"

class VantreScanControl {
 public:
  VantreScanControl();

  std::atomic<int> busy{0};
  std::atomic<int> pause{0};
  std::atomic<bool> abort{false};
  std::atomic<bool> stop{false};

  void Raise(std::atomic<int>& counter) { ++counter; }
  // Lowers the counter and wakes the waits that watch it.
  void Lower(std::atomic<int>& counter);
  // Sets the stop flag and wakes every wait.
  void Stop();
  // Wakes every wait so it looks at its condition again.
  void Wake();
  // Waits up to ms milliseconds, or until done() holds or the stop flag is
  // set (checked again at every wake); true when done() held.
  bool WaitFor(uint32_t ms, const std::function<bool()>& done);
  // Sleeps in steps of stepMs while counter is above 0; false when the wait
  // ended because the stop flag (or `alsoStop`) was set.
  bool WaitWhileRaised(const std::atomic<int>& counter, uint32_t stepMs, const std::atomic<bool>* alsoStop = nullptr);

  // The scan thread brackets every pass: BeginPass is false while pause is
  // raised (no pass starts), EndPass marks the pass over. After raising
  // pause, WaitForPass returns once no pass is under way, so what the pass
  // reads (the tree's parts and the tables they share) may then change.
  bool BeginPass();
  void EndPass();
  void WaitForPass();

 private:
  ks::Clock& clock_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool inPass_ = false;
  std::condition_variable passEnded_;
};

// Holds the scan thread off while the tree's parts, or the tables they
// share, are deleted or moved: raises pause (a build under way stops at its
// next step, no pass starts) and waits for the pass under way to end;
// lowers pause when it goes.
//
//   { VantreScanPause hold(scan_);  root_->Clear();  normals.Clear(); }
class VantreScanPause {
 public:
  explicit VantreScanPause(VantreScanControl& control);
  ~VantreScanPause();
  VantreScanPause(const VantreScanPause&) = delete;
  VantreScanPause& operator=(const VantreScanPause&) = delete;

 private:
  VantreScanControl& control_;
};
