/*
 * Small shared helpers for element points: a coordinate range check, a two-step placement and a
 * render mode bit test.
 */
#include "kernel/src/element_points.h"

#include <cmath>

#include "kernel/src/vantre_appearance.h"

namespace vantre {

bool IsUsableCoordinate(float x, float y, float z) {
  for (const float c : {x, y, z}) {
    const double d = c;
    // isfinite is needed for NaN, which the comparison alone would let through.
    if (!std::isfinite(d) || std::fabs(d) > 1e25) return false;
  }
  return true;
}

VantreVector MapPoint(const VantreVector& p, const VantreMatrix& m1, const VantreMatrix& m2) {
  VantreVector q = p;
  // m1 applies before m2; swapping them gives a different point in general.
  q.TransformPoint(m1);
  q.TransformPoint(m2);
  return q;
}

bool ShowsKind(uint32_t renderMode, uint32_t kindBit) {
  const uint32_t both = VantreAppearance::kShown | kindBit;
  return (renderMode & both) == both;
}

}  // namespace vantre
