/*
 * Grows a box by taking minima and maxima from inverted extremes, so the first point or valid box
 * added sets both sides without a special case.
 */
#include "kernel/src/math/vantre_bbox.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kEmptyMin = 1e28f;
constexpr float kEmptyMax = -1e28f;
}  // namespace

void VantreBBox::Reset() {
  minX = minY = minZ = kEmptyMin;
  maxX = maxY = maxZ = kEmptyMax;
  valid = 0;
}

void VantreBBox::Union(const VantreBBox& o) {
  if (!o.valid) return;
  minX = std::min(minX, o.minX);
  minY = std::min(minY, o.minY);
  minZ = std::min(minZ, o.minZ);
  maxX = std::max(maxX, o.maxX);
  maxY = std::max(maxY, o.maxY);
  maxZ = std::max(maxZ, o.maxZ);
  valid = 1;
}

void VantreBBox::AddPoint(float x, float y, float z) {
  minX = std::min(minX, x);
  minY = std::min(minY, y);
  minZ = std::min(minZ, z);
  maxX = std::max(maxX, x);
  maxY = std::max(maxY, y);
  maxZ = std::max(maxZ, z);
  valid = 1;
}

// Meaningful for a valid box only: on an empty one each difference is -2e28, whose square
// overflows float and gives infinity.
float VantreBBox::Diagonal() const {
  const float dx = maxX - minX, dy = maxY - minY, dz = maxZ - minZ;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
