// The kernel-wide counter of internal ids for nodes and parts. One counter
// serves every scene of the process (pre-increment: the first id handed out
// is 1; each scene's root keeps 0). Atomic, so scenes on different threads
// never hand out the same id.
#pragma once

#include <cstdint>

uint32_t NextVantreInternalId();
