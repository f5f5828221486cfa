#include "kernel/mesh/src/mesh_weld.h"

#include "kernel/mesh/src/mesh_point_hash.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

constexpr uint32_t kNone = VantrePointHash::kNone;
constexpr int kGridCells = 100;

int32_t NearestTruncated(double v) {
  const double c = std::ceil(v - 0.5);
  if (!(c >= INT32_MIN && c <= INT32_MAX)) return INT32_MIN;  // the x86 conversion result
  return static_cast<int32_t>(c);
}

// Corners shared by several triangles come back with the same bits, and a
// point equal in every bit to an earlier one takes that one's vertex: same
// cell, same candidates, and later vertices have higher indices. A small
// direct-mapped table of recent points answers those without a search.
class RecentPoints {
 public:
  RecentPoints() : entries_(kSize, Entry{{0, 0, 0}, kNone}) {}

  uint32_t Find(const VantreMeshVector& p) const {
    const Entry& e = entries_[Slot(p)];
    return e.vertex != kNone && SameBits(e.point, p) ? e.vertex : kNone;
  }
  void Remember(const VantreMeshVector& p, uint32_t vertex) { entries_[Slot(p)] = Entry{p, vertex}; }

 private:
  static constexpr int kBits = 14;
  static constexpr size_t kSize = size_t{1} << kBits;
  struct Entry {
    VantreMeshVector point;
    uint32_t vertex;
  };

  static bool SameBits(const VantreMeshVector& a, const VantreMeshVector& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
  }
  static size_t Slot(const VantreMeshVector& p) {
    uint32_t bits[3];
    std::memcpy(bits, &p, sizeof bits);
    const uint64_t h = (bits[0] * 0x9E3779B97F4A7C15ull) ^ (bits[1] * 0xC2B2AE3D27D4EB4Full) ^ (bits[2] * 0x165667B19E3779F9ull);
    return static_cast<size_t>(h >> (64 - kBits));
  }

  std::vector<Entry> entries_;
};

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

std::vector<VantreMeshVector> VantreWeldPoints(const std::vector<VantreMeshVector>& points, float tolerance,
                                               VantreWeldSink sink, void* context) {
  std::vector<VantreMeshVector> vertices;
  if (points.empty()) return vertices;
  if (!(tolerance >= 0)) {
    // Nothing is equal under a negative or undefined tolerance.
    for (uint32_t c = 0; c < points.size(); ++c) sink(context, c, c);
    return points;
  }
  float minX, minY;
  VantreWeldMinima(points, minX, minY);
  VantrePointHash hash(tolerance, points.size() / 6 + 16);
  std::vector<uint16_t> cellOf;  // grid cell per vertex
  vertices.reserve(points.size() / 4 + 16);
  cellOf.reserve(vertices.capacity());

  RecentPoints recent;
  for (size_t c = 0; c < points.size(); ++c) {
    const VantreMeshVector& p = points[c];
    if (const uint32_t seen = recent.Find(p); seen != kNone) {
      sink(context, c, seen);
      continue;
    }
    const uint32_t cell = VantreWeldCell(p, minX, minY);
    // Every candidate of the cell is visited: keep the lowest match.
    uint32_t match = kNone;
    hash.ForCandidates(p, cell, [&](uint32_t v) {
      if (v < match && cellOf[v] == cell && VantreMeshVector::IsEqual(vertices[v], p, tolerance)) match = v;
    });
    if (match == kNone) {
      match = static_cast<uint32_t>(vertices.size());
      vertices.push_back(p);
      cellOf.push_back(static_cast<uint16_t>(cell));
      hash.Insert(p, cell);
    }
    sink(context, c, match);
    recent.Remember(p, match);
  }
  return vertices;
}

VantreWeldResult VantreWeldPoints(const std::vector<VantreMeshVector>& points, float tolerance) {
  VantreWeldResult result;
  result.cornerVertex.resize(points.size());
  result.vertices = VantreWeldPoints(
      points, tolerance,
      [](void* context, size_t point, uint32_t vertex) { (*static_cast<std::vector<uint32_t>*>(context))[point] = vertex; },
      &result.cornerVertex);
  return result;
}
