// The scene link's picks: the pick set-up from a window position, the
// occlusion test of point picks, the point lists of segments and arcs, and
// the free-edge picks over the control's free-edge objects.
#include <gtest/gtest.h>

#include <memory>

#include "viewer3d/scene/tests/fake_control.h"
#include "viewer3d/scene/tests/scripted_kernel.h"

namespace {

// The fixture gives the link what a pick needs: a control with a renderer, a camera 10 units in
// front of the origin, and a drawing area of 400 by 300 at (10, 20), whose centre is pixel (210,
// 170). The calls are cleared last so that the set-up does not show in the record.
struct SceneLinkPicks : ScriptedSceneLink {
  SceneLinkPicks() {
    control.renderer = MakeRenderer();
    link.AttachControl(&control);
    link.SetFreeEdgeFactory(&edges);
    camera.SetTarget(GP_Point<double>(0, 0, 0));
    camera.SetEye(GP_Point<double>(0, 0, 10));
    SetViewport(10, 20, 400, 300);
    kernel.calls.clear();
  }
  void SetViewport(int x, int y, int width, int height) {
    viewport = std::make_unique<GL_Viewport>(x, y, width, height, &camera, 0);
    // Indices 0, 5, 10 and 15 become 1 and the others 0, which makes both matrices the identity.
    for (int i = 0; i < 16; ++i) viewport->GetModelViewMatrix()[i] = viewport->GetProjectionMatrix()[i] = i % 5 == 0;
  }
  // Picks at the centre pixel. The member picked is replaced after each call, refused picks
  // included, so read it only together with the result.
  bool Pick(GP_Point<double>& point) {
    int entity = 0;
    ks::Bstr node;
    const bool ok = link.PickPoint(210, 170, *viewport, node.Out(), entity, point);
    picked = node;
    return ok;
  }

  FakeControl control;
  FakeFreeEdgeFactory edges;
  GL_Camera camera;
  std::unique_ptr<GL_Viewport> viewport;
  ks::Bstr picked;
};

TEST_F(SceneLinkPicks, TheSetUpNormalisesThePositionInTheDrawingArea) {
  struct Case {
    int x, y;
    float xs, ys;
  };
  // Each coordinate maps to -1 to 1 across the drawing area: (210 - 10) / 400 x 2 - 1 = 0, x = 10
  // gives -1, and y = 320 gives (320 - 20) / 300 x 2 - 1 = 1. The y axis is not turned over.
  for (const Case c : {Case{210, 170, 0, 0}, Case{10, 170, -1, 0}, Case{210, 320, 0, 1}}) {
    GP_Point<double> point;
    int entity = 0;
    ks::Bstr node;
    EXPECT_TRUE(link.PickPoint(c.x, c.y, *viewport, node.Out(), entity, point));
    EXPECT_FLOAT_EQ(kernel.pickArgs.xs, c.xs) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(kernel.pickArgs.ys, c.ys) << c.x << "," << c.y;
    // The diagonal is in pixels: the root of 400 squared plus 300 squared.
    EXPECT_FLOAT_EQ(kernel.pickArgs.diagonal, 500);
    EXPECT_FLOAT_EQ(kernel.pickArgs.eye[2], 10);
  }
  EXPECT_GE(control.rendererReads, 3);
}

TEST_F(SceneLinkPicks, NothingIsPickedWithoutADrawingAreaOrAControl) {
  // A width of zero would divide by zero in the normalising step, so the link has to give up
  // before that.
  SetViewport(10, 20, 0, 300);
  GP_Point<double> point;
  EXPECT_FALSE(Pick(point));
  SetViewport(10, 20, 400, 300);
  link.AttachControl(nullptr);
  EXPECT_FALSE(Pick(point));
  // The record is not cleared between the two attempts, so this one check covers both.
  EXPECT_FALSE(kernel.Called("PickPoint"));
}

TEST_F(SceneLinkPicks, APointBehindTheFirstSurfaceIsRefusedInPerspectiveOnly) {
  struct Case {
    bool parallel;
    float pointZ;     // the eye is at z = 10
    long surfaceHit;
    float surfaceZ;
    bool accepted;
  };
  // The test compares squared distances from the eye. A point at z = -10 is 20 away, 400 against
  // the surface's 100, and is refused; one at z = -0.0004 gives about 100.008, which is within the
  // tolerance.
  const Case cases[] = {
      {false, -10, 1, 0, false},   // 10 units behind the surface
      {false, 0, 1, 0, true},      // on it
      {false, -0.0004f, 1, 0, true},   // within 0.01 of the squared distance
      {false, -10, 0, 0, true},    // no surface under the cursor
      {true, -10, 1, 0, true},     // parallel: no test
  };
  for (const Case& c : cases) {
    camera.SetProjection(c.parallel ? GL_Camera::kParallel : GL_Camera::kPerspective);
    // The viewport is made anew after the projection changes, so that it is built from the camera
    // as it now stands.
    SetViewport(10, 20, 400, 300);
    kernel.pickedPoint[2] = c.pointZ;
    kernel.surfaceHit = c.surfaceHit;
    kernel.surfacePoint[2] = c.surfaceZ;
    kernel.calls.clear();
    GP_Point<double> point;
    EXPECT_EQ(Pick(point), c.accepted) << c.pointZ << (c.parallel ? " parallel" : "");
    // A refused pick has still filled in the point, so a caller has to go by the return value.
    EXPECT_FLOAT_EQ(float(point.z), c.pointZ);   // written in every case
    EXPECT_EQ(kernel.Called("PickPartInstance"), !c.parallel);
  }
}

// The contour is a fallback: it supplies the result while the ordinary point pick misses, and
// gives way once that pick hits. The contour flag stays set to the end, so the last refusal comes
// from the section being off.
TEST_F(SceneLinkPicks, AContourHitCountsWhenTheSectionIsOnAndASurfaceHitReplacesIt) {
  link.crossSectionEnabled = true;
  kernel.contourHit = 1;
  kernel.pointHit = 0;
  GP_Point<double> point;
  EXPECT_TRUE(Pick(point));
  EXPECT_EQ(picked, ks::Bstr(u"{CONTOUR}"));
  kernel.pointHit = 1;
  EXPECT_TRUE(Pick(point));
  EXPECT_EQ(picked, ks::Bstr(u"{POINT}"));
  link.crossSectionEnabled = false;
  kernel.pointHit = 0;
  EXPECT_FALSE(Pick(point));
}

TEST_F(SceneLinkPicks, SegmentsAppendStartPickedPointAndEnd) {
  // The two points already in the list have to survive, because the pick appends and does not
  // clear. The x values 1, 2 and 3 of start, picked point and end make the order visible.
  OX_PointList points = {GP_Point<double>(9, 9, 9), GP_Point<double>(8, 8, 8)};
  kernel.pickedPoint[0] = 2;
  ks::Bstr node;
  int entity = 0;
  EXPECT_TRUE(link.PickSegment(210, 170, *viewport, node.Out(), entity, points));
  ASSERT_EQ(points.size(), 5u);
  EXPECT_EQ(points[0].x, 9);
  EXPECT_EQ(points[2].x, 1);
  EXPECT_EQ(points[3].x, 2);
  EXPECT_EQ(points[4].x, 3);
  EXPECT_EQ(entity, 4);
  int id = -1;
  kernel.segmentHit = 0;
  // The qualified name reaches the base-class form that takes an integer id. A miss must add
  // nothing, so the list stays at five.
  EXPECT_FALSE(link.OX_SceneGraph2::PickSegment(210, 170, *viewport, id, points));
  EXPECT_EQ(points.size(), 5u);
}

TEST_F(SceneLinkPicks, ArcArraysGiveTheRoundedUpPointCount) {
  struct Case {
    std::vector<float> floats;
    size_t points;
  };
  // The first float is the point count and the coordinates follow in threes: 2.2 is rounded up to
  // 3 points, which use the next nine floats. A count of zero or below gives no points, yet the
  // pick still succeeds and delivers the centre.
  const Case cases[] = {
      {{2.2f, 1, 0, 0, 0, 1, 0, -1, 0, 0, 0, 0}, 3},
      {{0, 0, 0}, 0},
      {{-3, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    kernel.arcFloats = c.floats;
    OX_PointList points;
    GP_Point<double> centre;
    ks::Bstr node;
    int entity = 0;
    EXPECT_TRUE(link.PickArc(210, 170, *viewport, node.Out(), entity, centre, points));
    EXPECT_EQ(points.size(), c.points);
    EXPECT_TRUE(centre.IsEqual(GP_Point<double>(5, 6, 7)));
  }
  EXPECT_TRUE(kernel.Called("PickArc"));   // the arrays were freed (the sanitizer checks)
}

TEST_F(SceneLinkPicks, APartInstancePickNeedsTheHitFlag) {
  GP_Point<double> point;
  GP_UnitVector<double> normal;
  ks::Bstr node;
  int entity = 0;
  kernel.surfaceHit = 0;
  EXPECT_FALSE(link.PickPointAndNormal(210, 170, *viewport, node.Out(), entity, point, normal));
  kernel.surfaceHit = 1;
  kernel.surfacePoint[0] = 4;
  EXPECT_TRUE(link.PickPointAndNormal(210, 170, *viewport, node.Out(), entity, point, normal));
  EXPECT_EQ(node, ks::Bstr(u"{SURFACE}"));
  EXPECT_EQ(point.x, 4);
  // The kernel's normal has length 2; the link has to hand it on as a unit vector.
  EXPECT_TRUE(normal == GP_UnitVector<double>(0, 0, 1));
}

TEST_F(SceneLinkPicks, FreeEdgePicksWrapKernelChainsInNewFreeEdges) {
  FakeChain chain;
  kernel.edgeHit = 1;
  kernel.edgeChain = &chain;
  ks::ComPtr<IKS_FreeEdge> edge;
  EXPECT_TRUE(link.PickFreeEdge(210, 170, *viewport, true, edge.Put()));
  // The counter of made objects shows when the factory was used; it has to stay at 1 through the
  // picks below that find nothing.
  EXPECT_EQ(edges.made, 1);
  EXPECT_EQ(edges.edge.coplanar, VARIANT_TRUE);
  EXPECT_TRUE(edges.edge.chain);

  // No chain near the mouse: no new object.
  ks::ComPtr<IKS_FreeEdge> near;
  EXPECT_FALSE(link.PickNearFreeEdge(210, 170, *viewport, edge.Get(), near.Put()));
  EXPECT_EQ(edges.made, 1);
  EXPECT_FALSE(near);

  chain.onEdge = VARIANT_TRUE;
  EXPECT_TRUE(link.IsOnFreeEdge(edge.Get(), 210, 170, *viewport));
  ks::ComPtr<IKS_FreeEdge> attached;
  EXPECT_FALSE(link.PickAttachedEdge(edge.Get(), 210, 170, *viewport, attached.Put()));

  // The chain is still scripted here, so the refusal comes from the hit flag.
  kernel.edgeHit = 0;
  ks::ComPtr<IKS_FreeEdge> none;
  EXPECT_FALSE(link.PickFreeEdge(210, 170, *viewport, false, none.Put()));
  EXPECT_EQ(edges.made, 1);
  // The factory's edge lives in the fixture and outlasts the local chain, so its reference has to
  // be given up before the chain is destroyed.
  edges.edge.chain.Reset();
}

}  // namespace
