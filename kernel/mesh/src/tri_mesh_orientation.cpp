// Consistent orientation: a depth-first walk from each unvisited triangle
// flips every unvisited neighbour whose shared edge runs the same way, then
// descends into the unvisited neighbours in edge order. The walk runs on an
// explicit stack, so it needs no depth limit: a limited walk that restarts
// elsewhere leaves seams where triangles met only after both were visited,
// and those stay inconsistently oriented.
#include "kernel/mesh/vantre_tri_mesh_data.h"

namespace {

constexpr uint32_t kNoOrientationTriangle = VantreTriangle::kNoTriangle;

struct Walk {
  std::vector<VantreTriangle>& tris;
  VantreNormalTable& table;
  const std::vector<VantreMeshVector>& vertices;
  std::vector<VantreMeshVector>* faces;  // kept in step with the flips when given
  uint32_t lastFlipped = kNoOrientationTriangle;

  // Marks t visited and flips its unvisited neighbours that disagree.
  void Enter(uint32_t t) {
    VantreTriangle& tri = tris[t];
    tri.flags |= VantreTriangle::kVisited;
    for (int e = 0; e < 3; ++e) {
      const uint32_t n = tri.neighbour[e];
      if (n == kNoOrientationTriangle || n == lastFlipped || tris[n].Has(VantreTriangle::kVisited)) continue;
      const int j = tris[n].EdgeTo(t);
      if (j < 0) continue;
      const VantreTriangle& nb = tris[n];
      if (tri.vertex[e] == nb.vertex[j] && tri.vertex[(e + 1) % 3] == nb.vertex[(j + 1) % 3]) {
        VantreTriangle::Flip(tris, n, table);
        if (faces) {
          const VantreTriangle& f = tris[n];
          (*faces)[n] = VantreMeshVector::FaceNormal(vertices[f.vertex[0]], vertices[f.vertex[1]], vertices[f.vertex[2]]);
        }
        lastFlipped = n;
        e = -1;  // scan again from edge 0
      }
    }
  }

  // Orients every triangle reachable from start.
  void Run(uint32_t start, std::vector<std::pair<uint32_t, int>>& stack) {
    lastFlipped = kNoOrientationTriangle;
    Enter(start);
    stack.assign(1, {start, 0});
    while (!stack.empty()) {
      auto& [t, edge] = stack.back();
      uint32_t next = kNoOrientationTriangle;
      while (edge < 3 && next == kNoOrientationTriangle) {
        const uint32_t n = tris[t].neighbour[edge++];
        if (n != kNoOrientationTriangle && !tris[n].Has(VantreTriangle::kVisited)) next = n;
      }
      if (next == kNoOrientationTriangle) {
        stack.pop_back();
        continue;
      }
      Enter(next);
      stack.push_back({next, 0});
    }
  }
};

}  // namespace

void VantreTriMeshData::Orient(std::vector<VantreMeshVector>* faces) {
  Walk walk{triangles_, *table_, vertices_, faces};
  std::vector<std::pair<uint32_t, int>> stack;
  for (uint32_t t = 0; t < triangles_.size(); ++t) {
    if (!triangles_[t].Has(VantreTriangle::kVisited)) walk.Run(t, stack);
  }
  ClearFlag(VantreTriangle::kVisited);
}
