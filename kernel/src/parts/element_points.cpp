#include "kernel/src/parts/element_points.h"

#include <algorithm>
#include <cmath>

#include "kernel/src/parts/vantre_appearance.h"

namespace vantre {

bool IsUsableCoordinate(float x, float y, float z) {
  for (const float c : {x, y, z}) {
    const double d = c;
    if (!std::isfinite(d) || std::fabs(d) > 1e25) return false;
  }
  return true;
}

VantreVector MapPoint(const VantreVector& p, const VantreMatrix& m1, const VantreMatrix& m2) {
  VantreVector q = p;
  q.TransformPoint(m1);
  q.TransformPoint(m2);
  return q;
}

VantreBBox IdentityMappedBox(const std::vector<VantreMeshVector>& points) {
  VantreBBox box;
  if (points.empty()) return box;
  // Without branches: a point with a coordinate that is not finite becomes
  // all NaN (c - c is 0 for a finite c, NaN otherwise), which the min and
  // max below pass over, as AddPoint does. The flush is monotonic, so the
  // bounds of the raw coordinates, flushed, are the bounds of the flushed
  // coordinates.
  float minX = box.minX, minY = box.minY, minZ = box.minZ, maxX = box.maxX, maxY = box.maxY, maxZ = box.maxZ;
  for (const VantreMeshVector& p : points) {
    const float nan = (p.x - p.x) + (p.y - p.y) + (p.z - p.z);
    const float x = p.x + nan, y = p.y + nan, z = p.z + nan;
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    minZ = std::min(minZ, z);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
    maxZ = std::max(maxZ, z);
  }
  box.minX = FlushTiny(minX);
  box.minY = FlushTiny(minY);
  box.minZ = FlushTiny(minZ);
  box.maxX = FlushTiny(maxX);
  box.maxY = FlushTiny(maxY);
  box.maxZ = FlushTiny(maxZ);
  box.valid = 1;  // AddPoint marks the box for every point, a NaN one too
  return box;
}

bool ShowsKind(uint32_t renderMode, uint32_t kindBit) {
  const uint32_t both = VantreAppearance::kShown | kindBit;
  return (renderMode & both) == both;
}

}  // namespace vantre
