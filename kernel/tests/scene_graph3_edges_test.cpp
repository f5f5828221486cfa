// The scene's edge-chain pick and closest-point members.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "kernel/src/edges/vantre_edge.h"
#include "kernel/src/paging/vantre_scan_control.h"
#include "kernel/src/parts/scene_point_tolerance.h"
#include "kernel/tests/scene_fixture.h"
#include "platform/com/taskmem.h"

namespace {

// Builds small line scenes for the tests below. Line puts one polyline into a part of its own and
// returns the instance's id, which the tests then move, hide or query. PickVantreEdge finds
// nothing until BuildChains has run, so a pick test calls it once its lines exist, and again after
// a part's geometry has changed.
class SceneEdgesTest : public SceneTest {
 protected:
  // A part instance under the root holding one polyline.
  ks::wstring Line(std::initializer_list<std::array<float, 3>> points, const ks::wstring& parent = u"0") {
    // Each line gets a new instance and part, so it is element 1 there; that is the id
    // GetElementsClosestPoints is given. The part must exist first, as its id feeds the polyline
    // calls.
    const ks::wstring instance = Instance(parent);
    int id = 0, err = 0;
    sg->CreatePart(ks::Bstr(instance), &id, &err);
    sg->BeginPolyLine(id, &err);
    for (auto p : points) sg->AddPolyLinePoint(id, p.data(), &err);
    int element = 0;
    sg->EndPolyLine(id, &element, &err);
    return instance;
  }
  void BuildChains() {
    VantreScanControl control;
    sg->root().ForEachNode([&](VantreNode& n) {
      if (VantrePart* part = PartOf(&n)) part->BuildConnectivity(control);
    });
  }
};

// Both lines run from x 0 to 1 in their own part, and b is moved by 3, so in the scene it spans 3
// to 4. The nearest ends are then x 1 on a and x 3 on b; ignoring the placement would make the
// lines coincide.
TEST_F(SceneEdgesTest, ClosestPointsInSceneCoordinatesAndTheirErrors) {
  const ks::wstring a = Line({{0, 0, 0}, {1, 0, 0}});
  const ks::wstring b = Line({{0, 0, 0}, {1, 0, 0}});
  int err = 0;
  sg->Translate(ks::Bstr(b), 3, 0, 0, &err);
  float p1[3] = {9, 9, 9}, p2[3] = {9, 9, 9};
  ASSERT_EQ(sg->GetClosestPoints(ks::Bstr(a), ks::Bstr(b), p1, p2, &err), S_OK);
  EXPECT_EQ(err, 1);
  EXPECT_FLOAT_EQ(p1[0], 1);
  EXPECT_FLOAT_EQ(p2[0], 3);

  LONG ec = 0;
  sg->GetElementsClosestPoints(ks::Bstr(a), 1, ks::Bstr(b), 1, p1, p2, &ec);
  EXPECT_EQ(ec, 1);
  EXPECT_FLOAT_EQ(p2[0], 3);

  // A missing first node answers -1 even when the second is missing too; -2 means that only the
  // second was not found.
  sg->GetClosestPoints(ks::Bstr(kMissing), ks::Bstr(kMissing), p1, p2, &err);
  EXPECT_EQ(err, -1);
  sg->GetClosestPoints(ks::Bstr(a), ks::Bstr(kMissing), p1, p2, &err);
  EXPECT_EQ(err, -2);
  sg->GetElementsClosestPoints(ks::Bstr(kMissing), 1, ks::Bstr(b), 1, p1, p2, &ec);
  EXPECT_EQ(ec, -1);
}

TEST_F(SceneEdgesTest, TheClosestPairStopsAtTheFirstTouchingPair) {
  // The first pair lies 0.00005 apart, which already counts as touching, so the search ends there
  // although a's first point and b's second coincide.
  const std::vector<VantreVector> a = {VantreVector::Point(0, 0, 0), VantreVector::Point(5, 0, 0)};
  const std::vector<VantreVector> b = {VantreVector::Point(0.00005f, 0, 0), VantreVector::Point(0, 0, 0)};
  VantreVector pa, pb;
  CSceneGraph3::FindClosestPair(a, b, pa, pb);
  EXPECT_FLOAT_EQ(pb.x, 0.00005f);  // an exact match later on is not looked for
  // From the origin the two candidates are 3 and 2 away, neither of them touching, so the search
  // goes through both and keeps y 2.
  const std::vector<VantreVector> far = {VantreVector::Point(0, 3, 0), VantreVector::Point(0, 2, 0)};
  CSceneGraph3::FindClosestPairSquared(a, far, pa, pb);
  EXPECT_FLOAT_EQ(pb.y, 2);
  CSceneGraph3::FindClosestPair(a, {}, pa, pb);
  EXPECT_FLOAT_EQ(pa.x, 0);
}

TEST_F(SceneEdgesTest, PickVantreEdgeHandsOutTheChainUnderTheCursor) {
  const ks::wstring line = Line({{0, 0, 0}, {10, 0, 0}});
  int err = 0;
  sg->Translate(ks::Bstr(line), 0, 5, 0, &err);
  float eye[3] = {5, 5, 20}, ray[3] = {0, 0, -1};
  double screen[16];
  // With an identity screen matrix, scene x and y serve directly as cursor coordinates.
  VantreMatrix::SetIdentity(screen);
  LONG picked = 7;
  ks::ComPtr<IVantreEdge> edge;
  ks::Bstr node;
  err = 0;
  // Chains not built yet: nothing to pick.
  ASSERT_EQ(sg->PickVantreEdge(eye, ray, screen, 5, 5, 9, &picked, edge.Put(), node.Out(), &err), S_OK);
  EXPECT_EQ(picked, 0);
  EXPECT_EQ(err, 1);
  EXPECT_FALSE(edge);

  BuildChains();
  ASSERT_EQ(sg->PickVantreEdge(eye, ray, screen, 5, 5, 9, &picked, edge.Put(), node.Out(), &err), S_OK);
  EXPECT_EQ(picked, 1);
  ASSERT_TRUE(edge);
  EXPECT_EQ(node.Str(), line);
  float* points = nullptr;
  LONG count = 0;
  // The points come as x, y, z triples in memory the caller frees with CoTaskMemFree. points[1] is
  // the first point's y: 0 in the part plus 5 from the move.
  edge->GetEdgePoints(&points, &count);
  ASSERT_EQ(count, 2);
  EXPECT_FLOAT_EQ(points[1], 5.0f);
  CoTaskMemFree(points);

  // Eye and ray still meet the line; just the cursor moves, to 35 away from it in y, and that
  // makes the pick miss. A new pointer is used so that null is this call's answer.
  ks::ComPtr<IVantreEdge> missed;
  sg->PickVantreEdge(eye, ray, screen, 5, 40, 9, &picked, missed.Put(), node.Out(), &err);
  EXPECT_EQ(picked, 0);
  EXPECT_FALSE(missed);
}

TEST_F(SceneEdgesTest, PickVantreEdgeKeepsTheNearestChainWithEveryLevelsPlacement) {
  // The same line twice: once at the root, once two assemblies down, each
  // level moving it towards the eye; the deeper one is nearer.
  const ks::wstring flat = Line({{0, 0, 0}, {10, 0, 0}});
  const ks::wstring outer = Assembly(u"0");
  const ks::wstring inner = Assembly(outer);
  const ks::wstring raised = Line({{0, 0, 0}, {10, 0, 0}}, inner);
  int err = 0;
  // The three moves add up along the branch: 2 + 3 + 1 puts raised at z 6, 14 below the eye,
  // against 20 for flat at z 0.
  sg->Translate(ks::Bstr(outer), 0, 0, 2, &err);
  sg->Translate(ks::Bstr(inner), 0, 0, 3, &err);
  sg->Translate(ks::Bstr(raised), 0, 0, 1, &err);
  BuildChains();
  float eye[3] = {5, 0, 20}, ray[3] = {0, 0, -1};
  double screen[16];
  VantreMatrix::SetIdentity(screen);
  LONG picked = 0;
  ks::ComPtr<IVantreEdge> edge;
  ks::Bstr node;
  ASSERT_EQ(sg->PickVantreEdge(eye, ray, screen, 5, 0, 9, &picked, edge.Put(), node.Out(), &err), S_OK);
  ASSERT_EQ(picked, 1);
  EXPECT_EQ(node.Str(), raised);
  float* points = nullptr;
  LONG count = 0;
  edge->GetEdgePoints(&points, &count);
  ASSERT_EQ(count, 2);
  EXPECT_FLOAT_EQ(points[2], 6.0f);
  CoTaskMemFree(points);

  // Moved below the other, the root's line is the nearer one.
  sg->Translate(ks::Bstr(outer), 0, 0, -20, &err);
  ks::ComPtr<IVantreEdge> second;
  sg->PickVantreEdge(eye, ray, screen, 5, 0, 9, &picked, second.Put(), node.Out(), &err);
  ASSERT_EQ(picked, 1);
  EXPECT_EQ(node.Str(), flat);
}

TEST_F(SceneEdgesTest, AHiddenInstanceInFrontIsPassedByEveryEdgePick) {
  // The same line twice, the front one raised towards the eye and hidden
  // to reach the one behind it.
  const ks::wstring back = Line({{0, 0, 0}, {10, 0, 0}});
  const ks::wstring front = Line({{0, 0, 0}, {10, 0, 0}});
  int err = 0;
  sg->Translate(ks::Bstr(front), 0, 0, 2, &err);
  // Taking mode 0x1000 off hides the instance. Left visible, front at z 2 would be nearer to the
  // eye than back at z 0 and win the picks.
  sg->RemoveEntityRenderMode(ks::Bstr(front), 0, 0x1000, &err);
  ASSERT_EQ(err, 1);
  BuildChains();
  float eye[3] = {5, 0, 20}, ray[3] = {0, 0, -1};
  double screen[16];
  VantreMatrix::SetIdentity(screen);
  LONG picked = 0;
  ks::ComPtr<IVantreEdge> edge;
  ks::Bstr node;
  ASSERT_EQ(sg->PickVantreEdge(eye, ray, screen, 5, 0, 9, &picked, edge.Put(), node.Out(), &err), S_OK);
  ASSERT_EQ(picked, 1);
  EXPECT_EQ(node.Str(), back);

  long hit = 0;
  float point[3], start[3], end[3];
  int element = 0;
  ks::Bstr edgeNode, segmentNode;
  sg->PickEdge(eye, ray, screen, 5, 0, 9, &hit, point, edgeNode.Out(), &element, &err);
  ASSERT_EQ(hit, 1);
  EXPECT_EQ(edgeNode.Str(), back);
  EXPECT_FLOAT_EQ(point[2], 0);
  sg->PickSegment(eye, ray, screen, 5, 0, 9, &hit, point, start, end, segmentNode.Out(), &element, &err);
  ASSERT_EQ(hit, 1);
  EXPECT_EQ(segmentNode.Str(), back);
}

TEST_F(SceneEdgesTest, ChainsAreBuiltAgainAfterEveryChangeOfThePartsGeometry) {
  struct Case {
    const char* what;
    std::function<void(const ks::wstring& node, int part)> change;
    float x;    // where the chain is picked afterwards
    float end;  // x of its far end
  };
  int ignored = 0;
  // Scaling moves the far end from 10 to 20, while the next two changes leave it at 10 and still
  // have to drop the chains. In the last case 12.5 lies on the added piece, beyond the old end.
  const Case cases[] = {
      {"scale x 2", [&](const ks::wstring& node, int) { sg->Scale(ks::Bstr(node), 2, 1, 1, &ignored); }, 5, 20},
      {"re-weld", [&](const ks::wstring& node, int) { sg->SetPointTolerance(ks::Bstr(node), 1e-6f, &ignored); }, 5, 10},
      {"threshold angle", [&](const ks::wstring& node, int) { sg->SetThresholdAngle(ks::Bstr(node), 30, &ignored); },
       5, 10},
      {"a line ended on the part",
       [&](const ks::wstring&, int part) {
         int err = 0, element = 0;
         sg->BeginPolyLine(part, &err);
         for (std::array<float, 3> p : {std::array<float, 3>{10, 0, 0}, {15, 0, 0}})
           sg->AddPolyLinePoint(part, p.data(), &err);
         sg->EndPolyLine(part, &element, &err);
         sg->UpdateAll();  // as the importers do when the part is filled
       },
       12.5f, 15},
  };
  float ray[3] = {0, 0, -1};
  double screen[16];
  VantreMatrix::SetIdentity(screen);
  // The far end of the chain picked at (x, 0); -1 for no pick.
  const auto farEnd = [&](float x, IVantreEdge** keep = nullptr) {
    float eye[3] = {x, 0, 20};
    LONG picked = 0;
    int err = 0;
    ks::ComPtr<IVantreEdge> edge;
    ks::Bstr node;
    sg->PickVantreEdge(eye, ray, screen, x, 0, 9, &picked, edge.Put(), node.Out(), &err);
    if (!picked) return -1.0f;
    float* points = nullptr;
    LONG count = 0;
    edge->GetEdgePoints(&points, &count);
    // A chain may run either way, so the larger x of its first and last point is taken; with count
    // 2 the last point starts at index 3.
    const float end = std::max(points[0], points[3 * (count - 1)]);
    CoTaskMemFree(points);
    // Detach passes the reference on to the caller; otherwise edge would release it on return.
    if (keep) *keep = edge.Detach();
    return end;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Line, BuildChains and farEnd all work on sg, so a new scene here keeps one case's change out
    // of the next.
    sg = ks::MakeComObject<CSceneGraph3>();
    const ks::wstring node = Line({{0, 0, 0}, {10, 0, 0}});
    int part = 0, err = 0;
    sg->GetPartOfPInstance(ks::Bstr(node), &part, &err);
    BuildChains();
    ks::ComPtr<IVantreEdge> before;
    ASSERT_EQ(farEnd(5, before.Put()), 10.0f);
    c.change(node, part);
    // The old chains are gone; the edge handed out keeps its own copy.
    EXPECT_EQ(farEnd(5), -1.0f);
    float* points = nullptr;
    LONG count = 0;
    before->GetEdgePoints(&points, &count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(points[3], 10.0f);
    CoTaskMemFree(points);
    BuildChains();
    EXPECT_EQ(farEnd(c.x), c.end);
  }
  // The threshold case left 30 behind; 40 is set so that later tests in the same process don't run
  // with it.
  SetVantreThresholdAngle(40.0f);  // the angle is kernel-wide
}

}  // namespace
