// What the memory watcher of a scene reads and decides each cycle.
//
// The figures are the process's working set (GetProcessMemoryInfo) and the
// machine's physical memory load (GlobalMemoryStatusEx): the share of
// physical memory in use, (total - available) / total. Virtual memory is
// left out: on 64 bits the whole address space counts as virtual memory, so
// a load that included it would never rise. A figure that cannot be read
// takes no part in that cycle's tests.
//
// The working-set thresholds guard a 32-bit process, whose address space
// ends near 2 GiB; a 64-bit process may hold a model far larger than that
// with the machine at ease, so there they start off and the load decides.
//
//   VantreMemoryFigures f = VantreMemoryFigures::Read();
//   if (f.AboveRelief(settings)) ...release rebuildable data...
//   if (VantreMemoryFigures::Read().AbovePaging(settings)) ...page out...
#pragma once

#include <cstdint>

struct VantreMemorySettings {
  // Whether the working-set thresholds below take part (on by default only
  // in a 32-bit build).
  bool useWorkingSet = sizeof(void*) == 4;
  // Memory relief (rebuildable data freed) above either of these.
  float reliefLoad = 0.75f;
  uint64_t reliefWorkingSet = 1610612736;  // 1.5 GiB
  // Paging above either of these.
  float pageLoad = 0.85f;
  double pageWorkingSet = 1932735283.2;  // 1.8 GiB
};

struct VantreMemoryFigures {
  bool haveLoad = false;
  float load = 0.0f;
  bool haveWorkingSet = false;
  uint64_t workingSet = 0;

  static VantreMemoryFigures Read();
  bool AboveRelief(const VantreMemorySettings& s) const {
    return (haveLoad && load > s.reliefLoad) ||
           (s.useWorkingSet && haveWorkingSet && workingSet > s.reliefWorkingSet);
  }
  bool AbovePaging(const VantreMemorySettings& s) const {
    return (s.useWorkingSet && haveWorkingSet && static_cast<double>(workingSet) > s.pageWorkingSet) ||
           (haveLoad && load > s.pageLoad);
  }
};
