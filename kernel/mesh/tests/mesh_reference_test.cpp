// The fast welding and linking against straightforward implementations of
// the rules they follow, on small meshes built to hit the rules' corners:
// points at the tolerance edge, at cell borders, shared and non-manifold
// edges, duplicate triangles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "kernel/mesh/src/mesh_link.h"
#include "kernel/mesh/src/mesh_weld.h"
#include "kernel/mesh/tests/mesh_fixtures.h"

namespace {

// Scan the point's grid cell in storage order for the first equal vertex.
VantreWeldResult ReferenceWeld(const std::vector<VantreMeshVector>& points, float tolerance) {
  VantreWeldResult r;
  float minX, minY;
  VantreWeldMinima(points, minX, minY);
  std::vector<std::vector<uint32_t>> cells(10000);
  for (const auto& p : points) {
    auto& cell = cells[VantreWeldCell(p, minX, minY)];
    uint32_t match = UINT32_MAX;
    for (uint32_t v : cell)
      if (VantreMeshVector::IsEqual(r.vertices[v], p, tolerance)) {
        match = v;
        break;
      }
    if (match == UINT32_MAX) {
      match = static_cast<uint32_t>(r.vertices.size());
      r.vertices.push_back(p);
      cell.push_back(match);
    }
    r.cornerVertex.push_back(match);
  }
  return r;
}

// Every triangle in order tries every later triangle of its corners' lists.
void ReferenceLink(std::vector<VantreTriangle>& tris, const std::vector<std::vector<uint32_t>>& lists) {
  for (uint32_t t = 0; t < tris.size(); ++t) {
    tris[t].flags |= VantreTriangle::kLinked;
    std::vector<uint32_t> tried;
    for (uint32_t v : tris[t].vertex)
      for (uint32_t u : lists[v]) {
        if (tris[u].Has(VantreTriangle::kLinked) || std::find(tried.begin(), tried.end(), u) != tried.end()) continue;
        tried.push_back(u);
        if (tris[u].HasFreeSlot()) VantreTriangle::LinkNeighbour(tris, t, u);
      }
  }
}

std::vector<VantreMeshVector> JitteredPoints(std::mt19937& rng, size_t n, float tolerance) {
  // Points on a coarse lattice (many exact and near repeats), nudged by
  // multiples of the tolerance, some across cell borders at x.5.
  std::uniform_int_distribution<int> lattice(0, 6), nudge(-2, 2);
  std::vector<VantreMeshVector> pts;
  for (size_t i = 0; i < n; ++i) {
    const auto c = [&] { return lattice(rng) * 0.25f + nudge(rng) * tolerance * 0.5f; };
    pts.push_back({c(), c(), c()});
  }
  return pts;
}

}  // namespace

TEST(MeshReference, WeldMatchesTheCellScan) {
  std::mt19937 rng(7);
  for (float tolerance : {1e-13f, 1e-4f, 0.01f, 0.1f, 0.3f}) {
    for (int round = 0; round < 20; ++round) {
      const auto pts = JitteredPoints(rng, 300, tolerance);
      const VantreWeldResult fast = VantreWeldPoints(pts, tolerance);
      const VantreWeldResult slow = ReferenceWeld(pts, tolerance);
      ASSERT_EQ(fast.cornerVertex, slow.cornerVertex) << tolerance;
      ASSERT_EQ(fast.vertices.size(), slow.vertices.size());
    }
  }
  // Large coordinates, where a float step exceeds the tolerance.
  std::vector<VantreMeshVector> far;
  for (int i = 0; i < 200; ++i) far.push_back({1e7f + (i % 7), 3e6f + (i % 5), -2e5f});
  EXPECT_EQ(VantreWeldPoints(far, 0.5f).cornerVertex, ReferenceWeld(far, 0.5f).cornerVertex);
}

TEST(MeshReference, WeldMatchesTheCellScanAtExtremes) {
  std::mt19937 rng(3);
  auto cluster = JitteredPoints(rng, 400, 1e-3f);
  // One point far out, and the same cluster near it, where a float step
  // is larger than the tolerance.
  cluster.push_back({3e7f, -2e7f, 1e7f});
  for (size_t i = 0; i < 200; ++i) cluster.push_back({3e7f + cluster[i].x * 8, -2e7f, 1e7f + cluster[i].z * 8});
  auto origin = cluster;
  for (int i = 0; i < 50; ++i) origin.push_back({i % 2 ? 0.0f : -0.0f, 1e-40f * (i % 3), 0});
  const float inf = std::numeric_limits<float>::infinity();
  for (float tolerance : {0.0f, 1e-3f, 2.0f, 1e30f, inf, -1.0f, std::nanf("")}) {
    EXPECT_EQ(VantreWeldPoints(origin, tolerance).cornerVertex, ReferenceWeld(origin, tolerance).cornerVertex)
        << tolerance;
  }
}

TEST(MeshReference, LinkingMatchesTheVertexListWalk) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<uint32_t> vertex(0, 11);
  for (int round = 0; round < 200; ++round) {
    // Few vertices: many shared, non-manifold and duplicated edges.
    std::vector<VantreTriangle> tris;
    while (tris.size() < 40) {
      VantreTriangle t;
      t.vertex[0] = vertex(rng), t.vertex[1] = vertex(rng), t.vertex[2] = vertex(rng);
      if (!t.IsDegenerate()) tris.push_back(t);
    }
    std::vector<std::vector<uint32_t>> lists(12);
    for (uint32_t t = 0; t < tris.size(); ++t)
      for (uint32_t v : tris[t].vertex) lists[v].push_back(t);
    std::vector<uint32_t> start{0}, entries;
    for (const auto& l : lists) {
      entries.insert(entries.end(), l.begin(), l.end());
      start.push_back(static_cast<uint32_t>(entries.size()));
    }
    auto fast = tris, slow = tris;
    VantreLinkNeighbours(fast, start, entries);
    ReferenceLink(slow, lists);
    for (size_t t = 0; t < tris.size(); ++t)
      for (int e = 0; e < 3; ++e) ASSERT_EQ(fast[t].neighbour[e], slow[t].neighbour[e]) << round << " " << t;
  }
}
