/*
 * Maintains the links, edge flags and normal indices of triangles held in one vector and naming
 * each other by index. Edge e runs from corner e to corner (e + 1) % 3, and neighbour[e] and the
 * smooth flag of e follow that numbering. LinkNeighbour pairs edges, Flip reverses a triangle
 * while keeping the numbering true, and the classify methods mark linked edges smooth or creased
 * on both sides. Normals live in a VantreNormalTable, whose index changes are applied by
 * RemapNormals and RebaseNormals.
 */
#include "kernel/mesh/vantre_triangle.h"

#include <utility>

#include "kernel/mesh/mesh_vector.h"
#include "kernel/mesh/vantre_normal_table.h"

namespace {

// Edge named by two corners: {0, 1} is 0, {1, 2} is 1, {0, 2} is 2.
int EdgeOfCorners(int a, int b) {
  // The corners must differ; ordered, a pair that does not start at 0 can only be {1, 2}.
  if (a > b) std::swap(a, b);
  if (a == 0) return b == 1 ? 0 : 2;
  return 1;
}

constexpr float kMaxSmoothFaceAngle = 50.0f;

}  // namespace

void VantreTriangle::SetSmoothEdge(int e, bool smooth) {
  const uint8_t bit = static_cast<uint8_t>(kSmoothEdge0 << e);
  flags = smooth ? (flags | bit) : (flags & ~bit);
}

bool VantreTriangle::HasFreeSlot() const {
  return neighbour[0] == kNoTriangle || neighbour[1] == kNoTriangle || neighbour[2] == kNoTriangle;
}

bool VantreTriangle::IsDegenerate() const {
  return vertex[0] == vertex[1] || vertex[1] == vertex[2] || vertex[0] == vertex[2];
}

int VantreTriangle::EdgeTo(uint32_t t) const {
  for (int e = 0; e < 3; ++e)
    if (neighbour[e] == t) return e;
  return -1;
}

int VantreTriangle::CornerOf(uint32_t v) const {
  for (int c = 0; c < 3; ++c)
    if (vertex[c] == v) return c;
  return -1;
}

// Links two triangles that share two vertices, or changes neither. With a = (5, 6, 7) and b = (7,
// 6, 9), vertices 6 and 7 match corners 1, 2 of a and 1, 0 of b, which gives edge 1 of a and edge
// 0 of b.
bool VantreTriangle::LinkNeighbour(std::vector<VantreTriangle>& tris, uint32_t ia, uint32_t ib) {
  VantreTriangle& a = tris[ia];
  VantreTriangle& b = tris[ib];
  if (ia == ib || a.IsDegenerate() || b.IsDegenerate()) return false;
  int hitsA[2], hitsB[2], hits = 0;
  for (int ca = 0; ca < 3 && hits < 2; ++ca) {
    const int cb = b.CornerOf(a.vertex[ca]);
    if (cb < 0) continue;
    hitsA[hits] = ca;
    hitsB[hits] = cb;
    ++hits;
  }
  if (hits < 2) return false;
  const int ea = EdgeOfCorners(hitsA[0], hitsA[1]);
  const int eb = EdgeOfCorners(hitsB[0], hitsB[1]);
  // An edge holds one neighbour, so a third triangle on it is refused, and links stay mutual.
  if (a.neighbour[ea] != kNoTriangle || b.neighbour[eb] != kNoTriangle) return false;
  a.neighbour[ea] = ib;
  b.neighbour[eb] = ia;
  return true;
}

void VantreTriangle::Flip(std::vector<VantreTriangle>& tris, uint32_t t, VantreNormalTable& table) {
  VantreTriangle& tri = tris[t];
  std::swap(tri.vertex[1], tri.vertex[2]);
  std::swap(tri.normal[1], tri.normal[2]);
  // Swapping corners 1 and 2 makes old edge 2 the new edge 0 and the reverse, while edge 1 keeps
  // its ends. Neighbours refer to t, not to its edge number, so their links need no change.
  std::swap(tri.neighbour[0], tri.neighbour[2]);
  const bool smooth0 = tri.IsSmoothEdge(0), smooth2 = tri.IsSmoothEdge(2);
  tri.SetSmoothEdge(0, smooth2);
  tri.SetSmoothEdge(2, smooth0);
  // Other corners may share the entry, so the reversed normal gets its own index instead of
  // overwriting it.
  for (uint32_t& n : tri.normal) n = table.Insert((-table.At(n)).Normalized());
}

namespace {

// faceOf(u) gives the face normal of tris[u]; the neighbour's is asked for
// only when the corner normals leave the edge smooth.
template <class FaceOf>
void Classify(std::vector<VantreTriangle>& tris, uint32_t t, const VantreAngleLimit& threshold,
              const VantreNormalTable& table, FaceOf&& faceOf) {
  static const VantreAngleLimit kFaces(kMaxSmoothFaceAngle);
  VantreTriangle& tri = tris[t];
  const VantreMeshVector ft = faceOf(t);
  for (int e = 0; e < 3; ++e) {
    const uint32_t in = tri.neighbour[e];
    // A visited neighbour has settled this edge already; marking triangles as visited is left to
    // the caller.
    if (in == VantreTriangle::kNoTriangle || tris[in].Has(VantreTriangle::kVisited)) continue;
    VantreTriangle& n = tris[in];
    const int j = n.EdgeTo(t);
    if (j < 0) return;
    // Compares the averaged corner normals at both ends of the edge; for e = 2 these are corners 2
    // and 0.
    const VantreMeshVector a = (table.At(tri.normal[e]) + table.At(tri.normal[(e + 1) % 3])).Normalized();
    const VantreMeshVector b = (table.At(n.normal[j]) + table.At(n.normal[(j + 1) % 3])).Normalized();
    const bool smooth = threshold.Below(a, b) && kFaces.AtMost(faceOf(in), ft);
    tri.SetSmoothEdge(e, smooth);
    n.SetSmoothEdge(j, smooth);
  }
}

}  // namespace

void VantreTriangle::ClassifyEdges(std::vector<VantreTriangle>& tris, uint32_t t, const VantreAngleLimit& threshold,
                                   const std::vector<VantreMeshVector>& vertices, const VantreNormalTable& table) {
  Classify(tris, t, threshold, table, [&](uint32_t u) {
    const VantreTriangle& f = tris[u];
    return VantreMeshVector::FaceNormal(vertices[f.vertex[0]], vertices[f.vertex[1]], vertices[f.vertex[2]]);
  });
}

// Takes ready face normals, which must be indexed like tris.
void VantreTriangle::ClassifyEdgesByFaces(std::vector<VantreTriangle>& tris, uint32_t t,
                                          const VantreAngleLimit& threshold, std::span<const VantreMeshVector> faces,
                                          const VantreNormalTable& table) {
  Classify(tris, t, threshold, table, [&](uint32_t u) { return faces[u]; });
}

void VantreTriangle::RemapNormals(const std::map<uint32_t, uint32_t>& map) {
  for (uint32_t& n : normal) {
    const auto it = map.find(n);
    if (it != map.end()) n = it->second;
  }
}

void VantreTriangle::RebaseNormals(uint32_t offset) {
  for (uint32_t& n : normal) n += offset;
}
