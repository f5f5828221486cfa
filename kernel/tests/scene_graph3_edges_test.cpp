// The scene's edge-chain pick and closest-point members.
#include <gtest/gtest.h>

#include "kernel/src/vantre_edge.h"
#include "kernel/src/vantre_scan_control.h"
#include "kernel/tests/scene_fixture.h"
#include "platform/com/taskmem.h"

namespace {

class SceneEdgesTest : public SceneTest {
 protected:
  // A part instance under the root holding one polyline.
  ks::wstring Line(std::initializer_list<std::array<float, 3>> points, const ks::wstring& parent = u"0") {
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

  sg->GetClosestPoints(ks::Bstr(kMissing), ks::Bstr(kMissing), p1, p2, &err);
  EXPECT_EQ(err, -1);
  sg->GetClosestPoints(ks::Bstr(a), ks::Bstr(kMissing), p1, p2, &err);
  EXPECT_EQ(err, -2);
  sg->GetElementsClosestPoints(ks::Bstr(kMissing), 1, ks::Bstr(b), 1, p1, p2, &ec);
  EXPECT_EQ(ec, -1);
}

TEST_F(SceneEdgesTest, TheClosestPairStopsAtTheFirstTouchingPair) {
  const std::vector<VantreVector> a = {VantreVector::Point(0, 0, 0), VantreVector::Point(5, 0, 0)};
  const std::vector<VantreVector> b = {VantreVector::Point(0.00005f, 0, 0), VantreVector::Point(0, 0, 0)};
  VantreVector pa, pb;
  CSceneGraph3::FindClosestPair(a, b, pa, pb);
  EXPECT_FLOAT_EQ(pb.x, 0.00005f);  // an exact match later on is not looked for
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
  edge->GetEdgePoints(&points, &count);
  ASSERT_EQ(count, 2);
  EXPECT_FLOAT_EQ(points[1], 5.0f);
  CoTaskMemFree(points);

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

}  // namespace
