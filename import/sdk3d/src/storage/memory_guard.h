// The memory guard of triangle streaming: every 10000 additions the memory
// load is read; above 95 per cent the adding thread waits (10 s steps, at
// most 30) for the load to fall to 75 per cent or less.
#pragma once

#include "platform/base/types.h"

namespace sdk3d {

// Per cent of physical memory in use (0 when it cannot be read).
DWORD CurrentMemoryLoad();

// The load a new mesh storage chooses its precision by: a reading at most
// 100 ms old. Here the figure is a read of /proc/meminfo, and an import
// constructs a storage for every face, so storages made in a burst share
// one reading.
DWORD StorageMemoryLoad();

// Runs the guard before one addition; false when memory did not free up
// (the addition must then fail with "Unable to process file" /
// "Not enough memory").
bool MemoryGuardAllowsAddition();

}  // namespace sdk3d
