/*
 * Loads, empties and compacts the triangle arrays that the simplifier edits in place. Between Load
 * and compaction, points and triangles are only flagged invalid, so indices stay stable;
 * DropIsolatedAndCompact then closes the gaps and renumbers.
 */
#include "decimator/src/mesh_model.h"

#include <cmath>

namespace polythin {
namespace {

// Three distinct points, each inside the array and finite.
bool ModelTriangleUsable(const uint32_t* c, const LargeArray<uint8_t>& pointValid) {
  const size_t n = pointValid.size();
  // The range tests come first, because pointValid may only be read with an index inside it.
  return c[0] < n && c[1] < n && c[2] < n && pointValid[c[0]] && pointValid[c[1]] && pointValid[c[2]] && c[0] != c[1] &&
         c[1] != c[2] && c[0] != c[2];
}

}  // namespace

void MeshModel::Clear() {
  // Swapping with empty vectors gives the memory back, not just the sizes.
  MeshModel empty;
  std::swap(*this, empty);
}

void MeshModel::Load(const float* points, uint32_t floatCount, const uint32_t* corners, uint32_t cornerCount) {
  Clear();
  try {
    // Whole division does the cutting: 10 floats give 3 points and the last float is ignored. A
    // null array counts as empty.
    const uint32_t pointCount = points ? floatCount / 3 : 0;
    const uint32_t groups = corners ? cornerCount / 3 : 0;
    x.resize(pointCount);
    y.resize(pointCount);
    z.resize(pointCount);
    pointValid.resize(pointCount);
    for (uint32_t p = 0; p < pointCount; ++p) {
      x[p] = points[3 * p];
      y[p] = points[3 * p + 1];
      z[p] = points[3 * p + 2];
      pointValid[p] = std::isfinite(x[p]) && std::isfinite(y[p]) && std::isfinite(z[p]);
    }
    // Counting before copying lets corner be reserved once at its exact size.
    uint32_t kept = 0;
    for (uint32_t t = 0; t < groups; ++t) {
      if (ModelTriangleUsable(corners + 3 * t, pointValid)) ++kept;
    }
    corner.reserve(3 * size_t(kept));
    for (uint32_t t = 0; t < groups; ++t) {
      const uint32_t* c = corners + 3 * t;
      if (ModelTriangleUsable(c, pointValid)) corner.insert(corner.end(), {c[0], c[1], c[2]});
    }
    triangleValid.assign(kept, 1);
    validTriangles = kept;
  } catch (...) {
    Clear();
    throw;
  }
}

void MeshModel::DropIsolatedAndCompact() {
  constexpr uint32_t kUnused = 0xFFFFFFFFu;
  const uint32_t points = PointCount();
  // kUnused marks a point no valid triangle names; the 0 written below only means "used" until the
  // real number replaces it.
  std::vector<uint32_t> newIndex(points, kUnused);
  for (uint32_t t = 0; t < TriangleSlots(); ++t)
    if (triangleValid[t])
      for (int k = 0; k < 3; ++k) newIndex[corner[3 * t + k]] = 0;
  uint32_t next = 0;
  for (uint32_t p = 0; p < points; ++p) {
    if (!pointValid[p] || newIndex[p] == kUnused) {
      pointValid[p] = 0;
      continue;
    }
    // next never passes p, so no unread point is overwritten. With points 0, 2 and 3 of four in
    // use, 2 moves to 1 and 3 to 2.
    newIndex[p] = next;
    x[next] = x[p];
    y[next] = y[p];
    z[next] = z[p];
    pointValid[next] = 1;
    ++next;
  }
  x.resize(next);
  y.resize(next);
  z.resize(next);
  pointValid.resize(next);
  size_t out = 0;
  for (uint32_t t = 0; t < TriangleSlots(); ++t) {
    if (!triangleValid[t]) continue;
    for (int k = 0; k < 3; ++k) corner[out + k] = newIndex[corner[3 * t + k]];
    out += 3;
  }
  corner.resize(out);
  triangleValid.assign(out / 3, 1);
  validTriangles = static_cast<uint32_t>(out / 3);
}

}  // namespace polythin
