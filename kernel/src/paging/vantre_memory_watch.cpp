/*
 * Takes a snapshot of process and machine memory through two independent calls, so a failure of
 * one leaves its flag false and the other figure still usable.
 */
#include "kernel/src/paging/vantre_memory_watch.h"

#include "platform/base/memstatus.h"
#include "platform/base/thread.h"

VantreMemoryFigures VantreMemoryFigures::Read() {
  VantreMemoryFigures f;
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) {
    f.haveWorkingSet = true;
    f.workingSet = counters.WorkingSetSize;
  }
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (GlobalMemoryStatusEx(&status) && status.ullTotalPhys > 0) {
    // Available memory at or above the total counts as 0 used, since the unsigned subtraction
    // would wrap.
    const DWORDLONG used = status.ullAvailPhys < status.ullTotalPhys ? status.ullTotalPhys - status.ullAvailPhys : 0;
    f.haveLoad = true;
    f.load = static_cast<float>(used) / static_cast<float>(status.ullTotalPhys);
  }
  return f;
}
