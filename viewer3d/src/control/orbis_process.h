// What every 3D control of a process shares: the running control number,
// the count of controls made, the loader's busy flag (set while any control
// loads) and the lock a load holds for its whole run.
#pragma once

#include <atomic>

#include "utility/vel_critical_section.h"

namespace orbis3d {

struct OrbisProcess {
  std::atomic<int> lastControlNumber{0};
  std::atomic<int> controlsMade{0};
  std::atomic<bool> loaderBusy{false};
  VelCriticalSection loadSection;

  static OrbisProcess& Instance();
};

}  // namespace orbis3d
