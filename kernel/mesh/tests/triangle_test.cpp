/*
 * Checks linking, flipping and edge classing on small hand-made triangle lists. Neighbours are
 * indices into the list, so these operations take the whole list and can change both triangles of
 * an edge. Edge e joins corner e to the next one, with edge 2 closing back to corner 0, and links
 * and smooth flags are kept by that number.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/mesh/vantre_normal_table.h"
#include "kernel/mesh/vantre_triangle.h"

namespace {

VantreTriangle Tri(uint32_t a, uint32_t b, uint32_t c) {
  VantreTriangle t;
  t.vertex[0] = a, t.vertex[1] = b, t.vertex[2] = c;
  return t;
}

}  // namespace

TEST(VantreTriangle, LinkNeighbourNamesEdgesByCornersAndRefusesTakenSlots) {
  // The first two share 7 and 9, the third lies on that same edge, and the fourth shares only 5
  // with the first.
  std::vector<VantreTriangle> tris = {Tri(5, 7, 9), Tri(9, 7, 2), Tri(7, 9, 4), Tri(5, 1, 3)};
  EXPECT_TRUE(VantreTriangle::LinkNeighbour(tris, 0, 1));
  EXPECT_EQ(tris[0].neighbour[1], 1u);  // corners 1, 2 of the first
  EXPECT_EQ(tris[1].neighbour[0], 0u);  // corners 0, 1 of the second
  EXPECT_FALSE(VantreTriangle::LinkNeighbour(tris, 0, 2));  // third on the edge
  EXPECT_FALSE(VantreTriangle::LinkNeighbour(tris, 0, 3));  // one shared vertex
  EXPECT_FALSE(VantreTriangle::LinkNeighbour(tris, 2, 2));  // never itself
}

TEST(VantreTriangle, FlipTwiceRestoresCornersLinksAndFlags) {
  VantreNormalTable table;
  table.BuildGrid();
  const uint32_t up = table.Insert({0, 0, 1});
  std::vector<VantreTriangle> tris = {Tri(0, 1, 2), Tri(1, 0, 3)};
  for (auto& t : tris) t.normal[0] = t.normal[1] = t.normal[2] = up;
  ASSERT_TRUE(VantreTriangle::LinkNeighbour(tris, 0, 1));
  tris[0].SetSmoothEdge(0, true);
  // Corners 1 and 2 change places, turning (0, 1, 2) into (0, 2, 1). The edge between vertices 0
  // and 1 thereby becomes edge 2, and its link and smooth flag must move along.
  VantreTriangle::Flip(tris, 0, table);
  EXPECT_EQ(tris[0].vertex[1], 2u);
  EXPECT_EQ(tris[0].neighbour[2], 1u);
  EXPECT_TRUE(tris[0].IsSmoothEdge(2));
  EXPECT_EQ(table.At(tris[0].normal[0]).z, -1.0f);
  VantreTriangle::Flip(tris, 0, table);
  EXPECT_EQ(tris[0].vertex[1], 1u);
  EXPECT_EQ(tris[0].neighbour[0], 1u);
  EXPECT_TRUE(tris[0].IsSmoothEdge(0));
  // Negating twice gives the first normal again, and the table answers with its old index instead
  // of a new one.
  EXPECT_EQ(tris[0].normal[0], up);
}

TEST(VantreTriangle, ClassifyEdgesByNormalAndFaceAngle) {
  // Two triangles hinged on the x axis; the second is tilted by `angle`.
  struct Case {
    double angle;
    bool smooth;
  };
  // The corner normals are equal in both cases, so only the faces can make the edge sharp: 50.5
  // degrees exceeds the limit of 40.
  for (const Case c : {Case{0, true}, Case{50.5, false}}) {
    const double r = c.angle * M_PI / 180;
    std::vector<VantreMeshVector> v = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0},
                                       {0, -static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r))}};
    VantreNormalTable table;
    const uint32_t n = table.Insert({0, 0, 1});
    std::vector<VantreTriangle> tris = {Tri(0, 1, 2), Tri(1, 0, 3)};
    for (auto& t : tris) t.normal[0] = t.normal[1] = t.normal[2] = n;  // equal corner normals
    ASSERT_TRUE(VantreTriangle::LinkNeighbour(tris, 0, 1));
    VantreTriangle::ClassifyEdges(tris, 0, 40.0f, v, table);
    EXPECT_EQ(tris[0].IsSmoothEdge(0), c.smooth) << c.angle;
    // Classing triangle 0 also marks the neighbour's side of the shared edge.
    EXPECT_EQ(tris[1].IsSmoothEdge(0), c.smooth) << c.angle;
  }
}
