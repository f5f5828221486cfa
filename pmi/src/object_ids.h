// The module-wide numbering of annotation planes and annotations (of every
// kind): two counters, 0 when the module loads, each call handing out the
// next id from 1. Ids are unique only among the objects of one process
// until a file replaces them.
#pragma once

#include "platform/base/types.h"

namespace pmi {

LONG NextPlaneId();
LONG NextAnnotationId();

}  // namespace pmi
