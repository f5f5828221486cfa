// The edge object: completion, joining (with its refusals), growth along
// the plane, walks to neighbours and the points it hands out.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/src/edges/vantre_edge.h"
#include "platform/com/taskmem.h"

namespace {

VantreVector EdgePoint(float x, float y, float z = 0) { return VantreVector::Point(x, y, z); }

VantrePointList EdgeTestChain(std::initializer_list<VantreVector> points) {
  VantrePointList list;
  for (const VantreVector& p : points) list.AppendPoint(p);
  return list;
}

// Without a graph the edge gets an empty graph list and stands alone; with one it can walk to the
// neighbours linked to its node.
ks::ComPtr<VantreEdge> EdgeOf(const VantreEdgeNode& node, std::shared_ptr<VantreEdgeGraph> graph = nullptr,
                              const VantreMatrix& placement = VantreMatrix()) {
  ks::ComPtr<VantreEdge> edge = VantreEdge::Create();
  std::vector<std::shared_ptr<VantreEdgeGraph>> graphs;
  if (graph) graphs.push_back(graph);
  edge->Init(node, graphs, u"{00000000-0000-0000-0000-000000000001}", placement);
  return edge;
}

ks::ComPtr<VantreEdge> EdgeOf(VantrePointList points) {
  // The node is a local and is gone once the edge is returned, so whatever the edge needs from it
  // has to be taken over during Init.
  VantreEdgeNode node;
  node.points = std::move(points);
  return EdgeOf(node);
}

// A, B and C make a right-angled corner in the plane z = 0 and D continues it in that plane. E
// lies apart, so a chain from D to E shares no end with the corner.
const VantreVector A = EdgePoint(0, 0), B = EdgePoint(1, 0), C = EdgePoint(1, 1), D = EdgePoint(2, 1), E = EdgePoint(5, 5);

TEST(VantreEdgeTest, CompletionClosureAndJoins) {
  VantreEdgeNode linked;
  linked.points = EdgeTestChain({A, B});
  // The neighbour has no points; the link alone is enough to make the edge count as not completed.
  VantreEdgeNode other;
  linked.endLinks.push_back(&other);
  auto ring = EdgeOf(EdgeTestChain({A, B, C, A}));
  auto open = EdgeOf(EdgeTestChain({A, B, C}));
  auto withNeighbour = EdgeOf(linked);
  VARIANT_BOOL v = VARIANT_FALSE;
  ring->IsClosed(&v);
  EXPECT_EQ(v, VARIANT_TRUE);
  ring->get_Completed(&v);
  EXPECT_EQ(v, VARIANT_TRUE);
  open->IsClosed(&v);
  EXPECT_EQ(v, VARIANT_FALSE);
  open->get_Completed(&v);
  EXPECT_EQ(v, VARIANT_TRUE) << "no neighbours";
  withNeighbour->get_Completed(&v);
  EXPECT_EQ(v, VARIANT_FALSE);
  // Completion can also be set by hand, and that overrides the open neighbour.
  withNeighbour->put_Completed(VARIANT_TRUE);
  withNeighbour->get_Completed(&v);
  EXPECT_EQ(v, VARIANT_TRUE);

  struct Case {
    const char* name;
    VantrePointList base, added;
    bool coplanar;
    VARIANT_BOOL result;
    VantrePointList expected;
  } cases[] = {
      {"joined at the end", EdgeTestChain({A, B, C}), EdgeTestChain({C, D}), false, VARIANT_TRUE, EdgeTestChain({A, B, C, D})},
      {"joined reversed at the start", EdgeTestChain({B, C}), EdgeTestChain({A, B}), false, VARIANT_TRUE, EdgeTestChain({A, B, C})},
      {"folds back from the first point", EdgeTestChain({A, B, C}), EdgeTestChain({A, B}), false, VARIANT_FALSE, EdgeTestChain({A, B, C})},
      {"no shared end", EdgeTestChain({A, B, C}), EdgeTestChain({D, E}), false, VARIANT_TRUE, EdgeTestChain({A, B, C})},
      {"out of the plane", EdgeTestChain({A, B, C}), EdgeTestChain({C, EdgePoint(1, 1, 3)}), true, VARIANT_FALSE, EdgeTestChain({A, B, C})},
      {"in the plane", EdgeTestChain({A, B, C}), EdgeTestChain({C, D}), true, VARIANT_TRUE, EdgeTestChain({A, B, C, D})},
  };
  for (const Case& c : cases) {
    auto base = EdgeOf(c.base);
    auto added = EdgeOf(c.added);
    base->put_Coplanarity(c.coplanar ? VARIANT_TRUE : VARIANT_FALSE);
    // 7 is neither VARIANT_TRUE nor VARIANT_FALSE, so both results have to be written by AddEdge.
    VARIANT_BOOL res = VARIANT_BOOL(7);
    ASSERT_EQ(base->AddEdge(added.Get(), &res), S_OK);
    EXPECT_EQ(res, c.result) << c.name;
    // The points are checked as well because the result does not tell whether the chain grew:
    // without a shared end it is true and the chain stays the same. A refused join, such as a fold
    // back along the first segment or a step to z = 3 with coplanarity on, must also leave the
    // chain as it was.
    EXPECT_TRUE(base->chain().points.IsEqual(c.expected)) << c.name;
  }
  VARIANT_BOOL res = VARIANT_TRUE;
  open->AddEdge(nullptr, &res);
  EXPECT_EQ(res, VARIANT_FALSE);
  // The compared edge is a temporary that lives to the end of this statement, long enough for the
  // call. It is a different object with the same points, so equality goes by the points.
  open->IsEqual(EdgeOf(EdgeTestChain({A, B, C})).Get(), &res);
  EXPECT_EQ(res, VARIANT_TRUE);
  open->IsEqual(nullptr, &res);
  EXPECT_EQ(res, VARIANT_FALSE);
}

TEST(VantreEdgeTest, CoplanarGrowthStopsAtAFork) {
  auto graph = std::make_shared<VantreEdgeGraph>();
  // The graph owns the nodes and Adopt gives back a plain pointer, so the graph has to outlive
  // every use of these pointers.
  VantreEdgeNode* u = graph->Adopt(std::make_unique<VantreEdgeNode>());
  VantreEdgeNode* one = graph->Adopt(std::make_unique<VantreEdgeNode>());
  VantreEdgeNode* two = graph->Adopt(std::make_unique<VantreEdgeNode>());
  VantreEdgeNode* up = graph->Adopt(std::make_unique<VantreEdgeNode>());
  u->points = EdgeTestChain({A, B, C});
  one->points = EdgeTestChain({C, D});
  two->points = EdgeTestChain({C, EdgePoint(0, 2)});
  up->points = EdgeTestChain({C, EdgePoint(1, 1, 4)});
  for (VantreEdgeNode* n : {one, two, up}) n->startLinks.push_back(u);

  // Two of the three neighbours at C, one and two, stay in the plane z = 0. The way on is not
  // unique, so the edge keeps its three points.
  u->endLinks = {one, two, up};
  auto fork = EdgeOf(*u, graph);
  ASSERT_EQ(fork->BuildCoplanarEdge(), S_OK);
  EXPECT_EQ(fork->chain().points.size(), 3u);

  // Now only one neighbour lies in the plane; up leaves it at C and does not count as a fork. A
  // new edge is made, so nothing from the first growth is carried over.
  u->endLinks = {one, up};
  auto single = EdgeOf(*u, graph);
  single->BuildCoplanarEdge();
  EXPECT_TRUE(single->chain().points.IsEqual(EdgeTestChain({A, B, C, D})));
}

TEST(VantreEdgeTest, WalksPointsAndPlaneInSceneCoordinates) {
  auto graph = std::make_shared<VantreEdgeGraph>();
  VantreEdgeNode* u = graph->Adopt(std::make_unique<VantreEdgeNode>());
  VantreEdgeNode* next = graph->Adopt(std::make_unique<VantreEdgeNode>());
  u->points = EdgeTestChain({A, B, C});
  next->points = EdgeTestChain({C, D});
  u->endLinks.push_back(next);
  next->startLinks.push_back(u);
  VantreMatrix placement;
  placement.Translate(0, 0, 10);
  auto edge = EdgeOf(*u, graph, placement);

  float* points = nullptr;
  LONG count = 0;
  ASSERT_EQ(edge->GetEdgePoints(&points, &count), S_OK);
  ASSERT_EQ(count, 3);
  // Three floats are handed out per point, so index 8 is the z of the third point: 0 in the part,
  // 10 after the placement. The array is the caller's to free, with CoTaskMemFree.
  EXPECT_FLOAT_EQ(points[8], 10.0f);
  CoTaskMemFree(points);
  double a = 9, b = 9, c = 9, d = 9;
  edge->GetEdgePlane(&a, &b, &c, &d);
  // The normal may point either way along z, so only its size is checked. The next check puts the
  // plane at z = 10, whichever sign c has.
  EXPECT_NEAR(std::fabs(c), 1.0, 1e-6);
  EXPECT_NEAR(c * 10 + d, 0.0, 1e-5);

  LONG n = 0;
  edge->GetNumFollowingEdges(&n);
  EXPECT_EQ(n, 1);
  ks::ComPtr<IVantreEdge> following;
  ASSERT_EQ(edge->GetFollowingEdge(0, following.Put()), S_OK);
  ASSERT_TRUE(following);
  ks::ComPtr<IVantreEdge> none;
  // An index past the last neighbour gives a null edge, and so does index 0 on the side without
  // neighbours.
  edge->GetFollowingEdge(1, none.Put());
  EXPECT_FALSE(none);
  edge->GetPreceedingEdge(0, none.Put());
  EXPECT_FALSE(none);

  // Once the part dropped its chains, walks answer null edges.
  graph->Retire();
  edge->GetFollowingEdge(0, following.Put());
  EXPECT_FALSE(following);
}

TEST(VantreEdgeTest, PickNearEdgesTakesTheNeighbourUnderTheCursor) {
  auto graph = std::make_shared<VantreEdgeGraph>();
  VantreEdgeNode* u = graph->Adopt(std::make_unique<VantreEdgeNode>());
  VantreEdgeNode* next = graph->Adopt(std::make_unique<VantreEdgeNode>());
  u->points = EdgeTestChain({EdgePoint(0, 0), EdgePoint(10, 0)});
  next->points = EdgeTestChain({EdgePoint(10, 0), EdgePoint(10, 10)});
  u->endLinks.push_back(next);
  auto edge = EdgeOf(*u, graph);
  float eye[3] = {10, 5, 20}, ray[3] = {0, 0, -1};
  // With the identity as screen matrix, screen positions are the world's x and y.
  double screen[16];
  VantreMatrix::SetIdentity(screen);
  VARIANT_BOOL picked = VARIANT_FALSE;
  ks::ComPtr<IVantreEdge> found;
  // (10, 5) is the middle of the neighbour and 5 away from the nearest point of the edge itself.
  ASSERT_EQ(edge->PickNearEdges(eye, ray, screen, 10, 5, 9, &picked, found.Put()), S_OK);
  EXPECT_EQ(picked, VARIANT_TRUE);
  ASSERT_TRUE(found);
  // PickEdge tests the edge's own chain only, so the spot that found the neighbour misses here.
  edge->PickEdge(eye, ray, screen, 10, 5, 9, &picked);
  EXPECT_EQ(picked, VARIANT_FALSE);
  // The eye and the ray stay above the neighbour; the changed screen position alone moves the pick
  // onto the edge.
  edge->PickEdge(eye, ray, screen, 5, 0, 9, &picked);
  EXPECT_EQ(picked, VARIANT_TRUE);
}

}  // namespace
