// The level-of-detail steps of older mesh records, read past.
#include "kernel/src/meshes/vantre_lod_step.h"

namespace {
constexpr size_t kStoredTriangleBytes = 24;
}

bool VantreLodStep::ReadRecord(VantreRecordReader& in) {
  // The order matters: the count must be read before it sizes the skip. It is widened first, so a
  // large count does not wrap in 32 bits.
  return in.U32(first) && in.U32(second) && in.U32(triangleCount) &&
         in.Skip(kStoredTriangleBytes * size_t{triangleCount});
}

bool VantreLodStep::SkipSteps(VantreRecordReader& in, VantreRecordContext& context) {
  for (;;) {
    uint8_t tag = 0;
    if (!in.U8(tag)) return false;
    // The end byte is consumed here.
    if (tag == kEndOfSteps) return true;
    VantreLodStep step;
    if (!step.ReadRecord(in)) return false;
    context.levelsFound = true;
  }
}
