// Edge chains: joining, straightness and planes of point lists, screen
// hits, and the links, neighbour look-ups and walks of the chain graph.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kernel/src/edges/vantre_edge_node.h"
#include "kernel/src/math/vantre_matrix.h"
#include "testing/recording_graphics.h"
#include "utility/vel_com_error.h"

namespace {

// Makes a position, through VantreVector::Point; directions such as the pick rays below use the
// plain constructor. Most chains lie flat, so z may be left out.
VantreVector ChainPoint(float x, float y, float z = 0) { return VantreVector::Point(x, y, z); }

// Adds the points one by one through AppendPoint, so its rule on repeats applies here too: a point
// equal to the one just added is dropped, and the list can be shorter than the braces suggest.
VantrePointList Chain(std::initializer_list<VantreVector> points) {
  VantrePointList list;
  for (const VantreVector& p : points) list.AppendPoint(p);
  return list;
}

// A, B and C lie in order on the x axis. D and E are off it, D beyond C and E before A, so a join
// at the wrong end or in the wrong direction gives a visibly different list.
const VantreVector kChainA = ChainPoint(0, 0), kChainB = ChainPoint(1, 0), kChainC = ChainPoint(2, 0), kChainD = ChainPoint(3, 1), kChainE = ChainPoint(-1, 1);

// The other chain may touch with either end and is turned round when needed. Appending D C to A B
// C reverses it to C D, drops the shared C and gives A B C D, four points and not five.
TEST(VantrePointListTest, JoinsOrientTheOtherChainAndDropTheSharedPoint) {
  struct Case {
    const char* name;
    VantrePointList base, other;
    bool append;
    VantrePointList expected;
  } cases[] = {
      {"append, other starts at the end", Chain({kChainA, kChainB, kChainC}), Chain({kChainC, kChainD}), true, Chain({kChainA, kChainB, kChainC, kChainD})},
      {"append, other ends at the end", Chain({kChainA, kChainB, kChainC}), Chain({kChainD, kChainC}), true, Chain({kChainA, kChainB, kChainC, kChainD})},
      {"prepend, other starts at the start", Chain({kChainA, kChainB, kChainC}), Chain({kChainA, kChainE}), false, Chain({kChainE, kChainA, kChainB, kChainC})},
      {"prepend, other ends at the start", Chain({kChainA, kChainB, kChainC}), Chain({kChainE, kChainA}), false, Chain({kChainE, kChainA, kChainB, kChainC})},
      {"prepend, longer other from the start", Chain({kChainA, kChainB}), Chain({kChainA, kChainE, kChainD}), false, Chain({kChainD, kChainE, kChainA, kChainB})},
  };
  for (Case& c : cases) {
    if (c.append) {
      // The join changes base in place, which is why the table and the loop variable are not
      // const.
      c.base.AppendChain(c.other);
    } else {
      c.base.PrependChain(c.other);
    }
    EXPECT_TRUE(c.base.IsEqual(c.expected)) << c.name;
  }
}

TEST(VantrePointListTest, RepeatedPointsAreDroppedWithinTheTolerance) {
  VantrePointList list = Chain({kChainA, kChainB});
  list.AppendPoint(kChainB);
  list.PrependPoint(kChainA);
  EXPECT_EQ(list.size(), 2u);
  EXPECT_TRUE(list.Contains(kChainB));
  EXPECT_FALSE(list.Contains(kChainC));
  // Equality depends on order: A B and B A are the same segment but not equal lists.
  EXPECT_FALSE(list.IsEqual(Chain({kChainB, kChainA})));
}

TEST(VantrePointListTest, StraightnessPlanesAndPlanarity) {
  EXPECT_TRUE(Chain({ChainPoint(0, 0), ChainPoint(1, 0), ChainPoint(5, 0)}).IsStraight());
  // The three points lie on one line, but the path runs back over itself. Being straight therefore
  // asks for one direction throughout as well as a common line.
  EXPECT_FALSE(Chain({kChainA, kChainB, kChainA}).IsStraight());
  EXPECT_FALSE(Chain({kChainA, kChainB, kChainA}).ComputePlane().valid);  // turning back spans no plane

  const VantrePointList ell = Chain({ChainPoint(0, 0, 5), ChainPoint(2, 0, 5), ChainPoint(2, 3, 5)});
  const VantrePlane plane = ell.ComputePlane();
  ASSERT_TRUE(plane.valid);
  // The plane's normal may point up or down, so c is either 1 or -1. The next check holds for
  // both: at height 5, d is -5 for c = 1 and 5 for c = -1.
  EXPECT_FLOAT_EQ(std::fabs(plane.c), 1.0f);
  EXPECT_FLOAT_EQ(plane.c * 5.0f + plane.d, 0.0f);
  EXPECT_EQ(plane.a, 0.0f);
  EXPECT_EQ(plane.b, 0.0f);
  EXPECT_TRUE(ell.IsPlanar());

  VantrePointList off = ell;
  // A point 0.02 off the plane breaks planarity and one 0.005 off does not, so the tolerance lies
  // between the two.
  off.AppendPoint(ChainPoint(0, 3, 5.02f));
  EXPECT_FALSE(off.IsPlanar());
  VantrePointList near = ell;
  near.AppendPoint(ChainPoint(0, 3, 5.005f));
  EXPECT_TRUE(near.IsPlanar());
  // A list without points has none that could be off the plane, so it lies on any valid one.
  EXPECT_TRUE(VantrePointList().LiesOnPlane(plane));
}

TEST(VantrePointListTest, ScreenHitsNeedTheCursorNearASegmentSeenSideOn) {
  const VantreMatrix identity;  // screen = x, y
  VantreVector hit;
  // Within 9 / diagonal of the segment: hit, at the foot of the cursor.
  ASSERT_TRUE(VantrePointList::HitSegment(ChainPoint(0, 0), ChainPoint(10, 0), 4, 0.5f, 9, identity, hit));
  EXPECT_FLOAT_EQ(hit.x, 4);
  EXPECT_FALSE(VantrePointList::HitSegment(ChainPoint(0, 0), ChainPoint(10, 0), 4, 1.0f, 9, identity, hit));   // at the limit
  EXPECT_FALSE(VantrePointList::HitSegment(ChainPoint(0, 0), ChainPoint(10, 0), 11, 0.0f, 9, identity, hit));  // past the end
  // Slanted segment: the perpendicular foot.
  ASSERT_TRUE(VantrePointList::HitSegment(ChainPoint(0, 0), ChainPoint(10, 10), 5, 5.2f, 9, identity, hit));
  // For a segment along the diagonal the foot of (5, 5.2) is the mean of both coordinates, 5.1.
  // Taking the cursor's own x would give 5.
  EXPECT_NEAR(hit.x, 5.1f, 1e-4);
  // End-on: both points on one screen position.
  EXPECT_FALSE(VantrePointList::HitSegment(ChainPoint(1, 1, 0), ChainPoint(1, 1, 5), 1, 1, 9, identity, hit));
}

TEST(VantrePointListTest, PickTakesTheSegmentNearestTheEye) {
  // Two segments over the same screen spot, at z 2 and z 6; the eye at z 10
  // looks down -z. The screen matrix drops z.
  VantrePointList chain = Chain({ChainPoint(0, 0, 2), ChainPoint(4, 0, 2), ChainPoint(4, 0, 6), ChainPoint(0, 0, 6)});
  const VantreMatrix identity;
  VantreEdgePick pick{ChainPoint(2, 0, 10), VantreVector(0, 0, -1), 2, 0, 9, &identity};
  VantreVector hit;
  ASSERT_TRUE(chain.Pick(pick, identity, hit));
  // Seen from z 10, the segment at z 6 is 4 away and the one at z 2 is 8 away. The nearer one
  // comes later in the chain, so stopping at the first hit would return 2 here.
  EXPECT_NEAR(hit.z, 6, 1e-4);
  EXPECT_NEAR(hit.x, 2, 1e-4);
}

// A link is entered on both nodes, and the side on the other node depends on which of its ends
// touches: b ends where a starts, so a goes into b's end links. Linking the same pair again, or a
// node to itself, adds nothing.
TEST(VantreEdgeNodeTest, LinksAreKeptOnceOnEachSide) {
  VantreEdgeNode a, b;
  a.points = Chain({kChainA, kChainB});
  b.points = Chain({kChainE, kChainA});  // ends where a starts
  a.LinkAtStart(&b);
  a.LinkAtStart(&b);
  a.LinkAtStart(&a);
  ASSERT_EQ(a.startLinks, std::vector<VantreEdgeNode*>{&b});
  EXPECT_EQ(b.endLinks, std::vector<VantreEdgeNode*>{&a});
  EXPECT_TRUE(b.startLinks.empty());
  EXPECT_TRUE(a.IsLinked(&b));
  EXPECT_EQ(a.StartLink(0), &b);
  EXPECT_EQ(a.StartLink(1), nullptr);
  EXPECT_EQ(a.EndLink(0), nullptr);

  // The caller holds the new node through the returned pointer, while the link lists hold plain
  // pointers to it. The node starts out linked back to a and with a's end point as its first
  // point.
  auto next = a.CreateAtEnd();
  EXPECT_EQ(a.endLinks.front(), next.get());
  EXPECT_EQ(next->startLinks, std::vector<VantreEdgeNode*>{&a});
  EXPECT_TRUE(next->points.front().IsEqual(kChainB));
}

// Links held in the node and on the heap behave as a vector of them,
// across the move from one to the other and through copies and moves.
TEST(VantreEdgeNodeTest, LinkListsKeepTheirOrderInsideAndOnTheHeap) {
  VantreEdgeNode nodes[9];
  VantreNodeLinks links;
  std::vector<VantreEdgeNode*> model;
  // Turns for the three ways of adding: at the back, at the second place and at the front. The
  // lists run {0}, {0,1}, {2,0,1}, {2,0,1,3}, {2,4,0,1,3}, so elements are shifted both before and
  // after the move to the heap.
  for (int i = 0; i < 9; ++i) {
    if (i % 3 == 1) {
      links.insert(links.begin() + 1, &nodes[i]);
      model.insert(model.begin() + 1, &nodes[i]);
    } else if (i % 3 == 2) {
      links.insert(links.begin(), &nodes[i]);
      model.insert(model.begin(), &nodes[i]);
    } else {
      links.push_back(&nodes[i]);
      model.push_back(&nodes[i]);
    }
    ASSERT_EQ(links, model) << "after " << i + 1;
    // The target of the assignment already holds a link, so the assignment has to replace its
    // contents and not add to them.
    VantreNodeLinks copy(links), assigned = {&nodes[8]};
    assigned = links;
    const VantreNodeLinks& itself = assigned;  // (through a reference: clang warns on a plain self-assignment)
    assigned = itself;
    ASSERT_EQ(copy, model);
    ASSERT_EQ(assigned, model);
    VantreNodeLinks moved(std::move(copy));
    ASSERT_EQ(moved, model);
    // A list that was moved from must be empty and usable again, which is more than C++ promises
    // for types in general; the next line assigns to it.
    EXPECT_TRUE(copy.empty());
    copy = std::move(moved);
    ASSERT_EQ(copy, model);
    ASSERT_EQ(std::vector<VantreEdgeNode*>(links.rbegin(), links.rend()),
              std::vector<VantreEdgeNode*>(model.rbegin(), model.rend()));
  }
  links = {&nodes[0]};
  EXPECT_EQ(links, std::vector<VantreEdgeNode*>{&nodes[0]});
}

// The look-up gives a neighbour only when the choice is clear. One linked chain in the plane is
// returned, while two of them, or none, give null.
TEST(VantreEdgeNodeTest, APlaneNeighbourMustBeTheOnlyOneInThePlane) {
  VantreEdgeNode u, inPlane1, inPlane2, outOfPlane;
  // The chain has a corner so that it spans a plane of its own, z = 0; a straight one would not
  // fix a plane to search in.
  u.points = Chain({ChainPoint(0, 0), ChainPoint(1, 0), ChainPoint(1, 1)});
  inPlane1.points = Chain({ChainPoint(1, 1), ChainPoint(2, 2)});
  inPlane2.points = Chain({ChainPoint(1, 1), ChainPoint(0, 2)});
  outOfPlane.points = Chain({ChainPoint(1, 1), ChainPoint(1, 1, 3)});
  const VantrePlane plane = u.GetPlane();
  ASSERT_TRUE(plane.valid);
  u.endLinks = {&inPlane1, &outOfPlane};
  EXPECT_EQ(u.FindEndNeighbour(plane), &inPlane1);
  u.endLinks = {&inPlane1, &inPlane2, &outOfPlane};
  EXPECT_EQ(u.FindEndNeighbour(plane), nullptr);
  u.startLinks = {&outOfPlane};
  EXPECT_EQ(u.FindStartNeighbour(plane), nullptr);
}

TEST(VantreEdgeNodeTest, WalksMarkARingOnceAndALongChainWithoutDeepRecursion) {
  // A chain far longer than any stack would hold in recursion, closed into a ring.
  constexpr int kNodes = 100000;
  // The nodes link to each other by address, so the vector gets its full size at once. Growing it
  // later could move the nodes and leave the links dangling.
  std::vector<VantreEdgeNode> nodes(kNodes);
  for (int i = 0; i < kNodes; ++i) {
    nodes[i].points = Chain({ChainPoint(float(i), 0), ChainPoint(float(i + 1), 0)});
    // The remainder links the last node back to node 0 and closes the ring. A walk that did not
    // stop at marked nodes would go round without end.
    nodes[i].endLinks.push_back(&nodes[(i + 1) % kNodes]);
    nodes[(i + 1) % kNodes].startLinks.push_back(&nodes[i]);
  }
  nodes[0].SetVisited(1);
  for (const VantreEdgeNode& n : nodes) ASSERT_EQ(n.visited, 1);
  nodes[kNodes / 2].SetVisited(0);
  for (const VantreEdgeNode& n : nodes) ASSERT_EQ(n.visited, 0);

  // The nearest-hit walk goes at most 1001 calls deep: node 1000 is tested,
  // node 1001 marked but not tested. The cursor lies over node 1001 only.
  const VantreMatrix identity;
  VantreEdgePick pick{ChainPoint(1001.5f, 0, 10), VantreVector(0, 0, -1), 1001.5f, 0, 9, &identity};
  VantreEdgeNode* found = nullptr;
  VantreVector point;
  EXPECT_FALSE(nodes[0].PickNearestInChain(pick, identity, pick.eye, found, point));
  // The failed pick left its marks on the nodes it passed. They are cleared before the second
  // pick, which could otherwise take those nodes for already tested.
  nodes[0].SetVisited(0);
  VantreEdgePick near = pick;
  // Node i covers x from i to i + 1, so 1000.5 lies over node 1000, the last one the walk still
  // tests.
  near.screenX = 1000.5f;
  ASSERT_TRUE(nodes[0].PickNearestInChain(near, identity, near.eye, found, point));
  EXPECT_EQ(found, &nodes[1000]);
}

TEST(PointListTest, DrawsOneLineStripAndPassesRendererFailuresOn) {
  ks::testing::RecordingGraphics r;
  Chain({ChainPoint(0, 0)}).Draw(r);
  // A single point makes no line, so not even an empty begin and end pair reaches the renderer.
  EXPECT_TRUE(r.calls.empty());
  Chain({ChainPoint(0, 0), ChainPoint(1, 0), ChainPoint(1, 2)}).Draw(r);
  EXPECT_EQ(r.Names(), (std::vector<std::string>{"BeginPrimitives", "AddVertex", "AddVertex", "AddVertex",
                                                  "EndPrimitives"}));
  EXPECT_EQ(r.calls[0].args, std::vector<double>{KSG_LINE_STRIP});
  EXPECT_EQ(r.calls[3].args, (std::vector<double>{1, 2, 0}));
  r.FailCall("AddVertex", 1);
  // The renderer reports failure through its return value, and Draw has to turn that into an
  // exception instead of carrying on with the strip.
  EXPECT_THROW(Chain({ChainPoint(0, 0), ChainPoint(1, 0)}).Draw(r), VelComError);
}

}  // namespace
