// Re-welding a finished mesh at a coarser point tolerance: triangles that
// collapse are removed, coincident vertices merge into the lowest index
// (the merged vertex stays in the array, unreferenced), links are made
// across the edges that now meet, and normals, smooth edges and strips are
// rebuilt so that what is drawn and written shows the new welding.
#include <algorithm>
#include <cmath>

#include "kernel/mesh/src/mesh_point_hash.h"
#include "kernel/mesh/vantre_tri_mesh_data.h"

namespace {

constexpr uint32_t kNoReweldTriangle = VantreTriangle::kNoTriangle;
constexpr float kSameTolerance = 0.00001f;

// Cuts the links of triangle t; its neighbours' shared edges become borders.
void Unlink(std::vector<VantreTriangle>& tris, uint32_t t) {
  for (uint32_t& n : tris[t].neighbour) {
    if (n == kNoReweldTriangle) continue;
    const int back = tris[n].EdgeTo(t);
    if (back >= 0) {
      tris[n].neighbour[back] = kNoReweldTriangle;
      tris[n].SetSmoothEdge(back, false);
    }
    n = kNoReweldTriangle;
  }
}

bool Collapses(const VantreTriangle& t, const std::vector<VantreMeshVector>& v, float tol) {
  const auto& a = v[t.vertex[0]];
  const auto& b = v[t.vertex[1]];
  const auto& c = v[t.vertex[2]];
  return VantreMeshVector::IsEqual(a, b, tol) || VantreMeshVector::IsEqual(b, c, tol) ||
         VantreMeshVector::IsEqual(a, c, tol);
}

// For every vertex, the lowest-indexed earlier vertex equal to it, or kNone.
std::vector<uint32_t> LowestEqual(const std::vector<VantreMeshVector>& v, float tol) {
  std::vector<uint32_t> lowest(v.size(), kNoReweldTriangle);
  if (!(tol >= 0)) return lowest;  // nothing is equal
  VantrePointHash hash(tol, v.size());
  for (uint32_t j = 0; j < v.size(); ++j) {
    hash.ForCandidates(v[j], 0, [&](uint32_t i) {
      if (i < lowest[j] && VantreMeshVector::IsEqual(v[i], v[j], tol)) lowest[j] = i;
    });
    hash.Insert(v[j], 0);
  }
  return lowest;
}

}  // namespace

void VantreTriMeshData::SetPointTolerance(float tolerance) {
  const float previous = pointTolerance_;
  const bool hasTriangles = GetTriangleCount() > 0;
  if ((tolerance < previous && hasTriangles) || std::fabs(tolerance - previous) < kSameTolerance) return;
  pointTolerance_ = tolerance;
  if (building_ || vertices_.empty()) return;
  EnsureConnectivity();

  // Collapsed triangles leave; the survivors keep their order and colours.
  std::vector<uint32_t> newIndex(triangles_.size(), kNoReweldTriangle);
  uint32_t kept = 0;
  for (uint32_t t = 0; t < triangles_.size(); ++t)
    if (Collapses(triangles_[t], vertices_, tolerance))
      Unlink(triangles_, t);
    else
      newIndex[t] = kept++;
  std::vector<VantreTriangle> survivors;
  survivors.reserve(kept);
  for (uint32_t t = 0; t < triangles_.size(); ++t) {
    if (newIndex[t] == kNoReweldTriangle) continue;
    survivors.push_back(triangles_[t]);
    for (uint32_t& n : survivors.back().neighbour)
      if (n != kNoReweldTriangle) n = newIndex[n];
  }
  triangles_ = std::move(survivors);
  BuildVertexLists();

  std::vector<std::vector<uint32_t>> lists(vertices_.size());
  for (uint32_t v = 0; v < vertices_.size(); ++v) {
    const auto span = VertexTriangles(v);
    lists[v].assign(span.begin(), span.end());
  }
  // Vertex j with triangles merges into the lowest earlier vertex equal to
  // it, in the order (i, j) of a scan over all pairs i < j.
  const std::vector<uint32_t> lowest = LowestEqual(vertices_, tolerance);
  std::vector<std::pair<uint32_t, uint32_t>> merges;
  for (uint32_t j = 0; j < vertices_.size(); ++j)
    if (lowest[j] != kNoReweldTriangle && !lists[j].empty()) merges.push_back({lowest[j], j});
  std::sort(merges.begin(), merges.end());
  for (const auto& [i, j] : merges) {
    for (uint32_t t : lists[j]) triangles_[t].vertex[triangles_[t].CornerOf(j)] = i;
    lists[i].insert(lists[i].end(), lists[j].begin(), lists[j].end());
    lists[j].clear();
    const auto& list = lists[i];
    for (size_t b = 0; b < list.size(); ++b)
      for (size_t d = b + 1; d < list.size(); ++d)
        if (triangles_[list[d]].HasFreeSlot()) VantreTriangle::LinkNeighbour(triangles_, list[b], list[d]);
  }
  listStart_.assign(vertices_.size() + 1, 0);
  listEntries_.clear();
  for (uint32_t v = 0; v < vertices_.size(); ++v) {
    listEntries_.insert(listEntries_.end(), lists[v].begin(), lists[v].end());
    listStart_[v + 1] = static_cast<uint32_t>(listEntries_.size());
  }

  normalsComputed_ = false;
  for (auto& t : triangles_) t.flags &= static_cast<uint8_t>(~VantreTriangle::kAllCornerNormals);
  ComputeSmoothNormals();
  RecomputeSmoothEdges();
  Stripify();
}
