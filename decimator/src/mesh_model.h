// MeshModel: the triangle mesh a decimator holds between SetTriangleData
// and Reset, in structure-of-arrays form so that the simplifier's passes
// walk flat arrays: point coordinates, a validity flag per point and per
// triangle, and three corners per triangle.
//
//   MeshModel model;
//   model.Load(xyz, 3 * points, corners, 3 * triangles);
//   ... QemSimplifier(model).ReduceTo(target) ...
//   model.DropIsolatedAndCompact();
//   for (uint32_t t = 0; t < model.TriangleSlots(); ++t) if (model.TriangleValid(t)) ...
//
// Input that does not form whole groups of three is cut to whole groups; a
// triangle naming a point past the end, a point with a coordinate that is
// not finite, or one point twice is left out. The arrays are copied.
#pragma once

#include <cstdint>
#include <vector>

#include "decimator/src/large_array_allocator.h"

namespace polythin {

class MeshModel {
 public:
  void Clear();
  // Replaces the model with the given points (floatCount floats) and
  // triangles (cornerCount point indices). Throws std::bad_alloc when the
  // arrays cannot be made; the model is then empty.
  void Load(const float* points, uint32_t floatCount, const uint32_t* corners, uint32_t cornerCount);

  uint32_t PointCount() const { return static_cast<uint32_t>(x.size()); }
  uint32_t TriangleSlots() const { return static_cast<uint32_t>(triangleValid.size()); }
  uint32_t ValidTriangles() const { return validTriangles; }
  bool TriangleValid(uint32_t t) const { return triangleValid[t] != 0; }

  // Marks invalid the points no valid triangle uses, then moves the valid
  // points down in order, drops the invalid triangles and renumbers the
  // corners.
  void DropIsolatedAndCompact();

  // --- the arrays, read and changed by the simplifier -----------------------
  LargeArray<float> x, y, z;
  LargeArray<uint8_t> pointValid;
  // Corner k of triangle t is corner[3 * t + k].
  LargeArray<uint32_t> corner;
  LargeArray<uint8_t> triangleValid;
  uint32_t validTriangles = 0;
};

}  // namespace polythin
