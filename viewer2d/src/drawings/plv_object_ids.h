// The run-time ids of drawings and layers: one process-wide counter that
// starts at 1 and only grows, shared by both kinds (markups keep their
// own). Atomic, since controls may live on more than one thread.
//
//   const LONG id = plover::PlvNextObjectId();   // 1, 2, 3, ... in creation order
#pragma once

#include "platform/com/unknown.h"

namespace plover {

LONG PlvNextObjectId();

}  // namespace plover
