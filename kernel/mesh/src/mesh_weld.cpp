#include "kernel/mesh/src/mesh_weld.h"

#include "kernel/mesh/src/mesh_point_hash.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr uint32_t kNone = VantrePointHash::kNone;
constexpr int kGridCells = 100;

int32_t NearestTruncated(double v) {
  const double c = std::ceil(v - 0.5);
  if (!(c >= INT32_MIN && c <= INT32_MAX)) return INT32_MIN;  // the x86 conversion result
  return static_cast<int32_t>(c);
}

}  // namespace

void VantreWeldMinima(const std::vector<VantreMeshVector>& points, float& minX, float& minY) {
  minX = minY = 1e14f;
  for (const auto& p : points) {
    if (p.x < minX) minX = p.x;
    if (p.y < minY) minY = p.y;
  }
}

uint32_t VantreWeldCell(const VantreMeshVector& p, float minX, float minY) {
  const uint32_t i = static_cast<uint32_t>(NearestTruncated(static_cast<double>(p.x) - minX)) % kGridCells;
  const uint32_t j = static_cast<uint32_t>(NearestTruncated(static_cast<double>(p.y) - minY)) % kGridCells;
  return i * kGridCells + j;
}

VantreWeldResult VantreWeldPoints(const std::vector<VantreMeshVector>& points, float tolerance) {
  VantreWeldResult result;
  result.cornerVertex.resize(points.size());
  if (points.empty()) return result;
  if (!(tolerance >= 0)) {
    // Nothing is equal under a negative or undefined tolerance.
    result.vertices = points;
    for (uint32_t c = 0; c < points.size(); ++c) result.cornerVertex[c] = c;
    return result;
  }
  float minX, minY;
  VantreWeldMinima(points, minX, minY);
  VantrePointHash hash(tolerance, points.size() / 6 + 16);
  std::vector<uint16_t> cellOf;  // grid cell per vertex
  result.vertices.reserve(points.size() / 4 + 16);

  for (size_t c = 0; c < points.size(); ++c) {
    const VantreMeshVector& p = points[c];
    const uint32_t cell = VantreWeldCell(p, minX, minY);
    // Every candidate of the cell is visited: keep the lowest match.
    uint32_t match = kNone;
    hash.ForCandidates(p, cell, [&](uint32_t v) {
      if (v < match && cellOf[v] == cell && VantreMeshVector::IsEqual(result.vertices[v], p, tolerance)) match = v;
    });
    if (match == kNone) {
      match = static_cast<uint32_t>(result.vertices.size());
      result.vertices.push_back(p);
      cellOf.push_back(static_cast<uint16_t>(cell));
      hash.Insert(p, cell);
    }
    result.cornerVertex[c] = match;
  }
  return result;
}
