/*
 * Both counters are atomic, so concurrent callers on different threads receive distinct ids.
 */
#include "pmi/src/object_ids.h"

#include <atomic>

namespace pmi {
namespace {

std::atomic<LONG> gPlaneIds{0};
std::atomic<LONG> gAnnotationIds{0};

}  // namespace

LONG NextPlaneId() { return ++gPlaneIds; }
LONG NextAnnotationId() { return ++gAnnotationIds; }

}  // namespace pmi
