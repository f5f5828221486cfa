// Process-wide values of the 3D importer object model, shared by every
// space of the process: the renderable and part id counters, the random
// generator of default colours, the single-precision switch, the
// addition counter of the mesh memory guard and the last memory load a new
// mesh storage read.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/base/types.h"

namespace sdk3d {

// 1 for the first renderable of the process, then 2, 3...
LONG NextRenderableId();
// 0 for the first part of the process, then 1, 2...
LONG NextPartId();

// The C library generator as Windows has it (LCG 214013 / 2531011,
// values 0..32767), seeded once per process with the time in seconds.
int WindowsRand();

// Set for good once memory is short or a mesh was paged out: new meshes
// then keep their vertices as floats.
bool SinglePrecision();
void UseSinglePrecision();

// Additions since the memory guard last read the memory load.
uint32_t& AdditionCounter();

// The memory load the last new mesh storage read, and when (steady-clock
// nanoseconds, 0 before the first reading).
struct LoadReading {
  std::atomic<int64_t> at{0};
  std::atomic<DWORD> load{0};
};
LoadReading& StorageLoadReading();

// Back to the state at load: counters, switch, generator (seeded with `seed`).
void ResetProcessStateForTesting(uint32_t seed = 1);

}  // namespace sdk3d
