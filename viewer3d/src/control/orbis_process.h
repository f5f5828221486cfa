// What every 3D control of a process shares: the running control number,
// the count of controls made, the loader's busy flag (set while any control
// loads), the last load's result, the last progress value and the lock a
// load holds for its whole run.
#pragma once

#include <atomic>

#include "utility/vel_critical_section.h"

namespace orbis3d {

struct OrbisProcess {
  std::atomic<int> lastControlNumber{0};
  std::atomic<int> controlsMade{0};
  std::atomic<bool> loaderBusy{false};
  std::atomic<long> lastLoadResult{-1};  // -1 after a failed thread
  std::atomic<float> lastProgress{0.0f};
  VelCriticalSection loadSection;

  static OrbisProcess& Instance();
};

}  // namespace orbis3d
