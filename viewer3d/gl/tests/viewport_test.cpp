/*
 * Checks how a viewport divides its pixels and how it passes work to its camera, ruler and grid.
 * Each viewport works on its own copy of the camera it was given, so zoom results are read through
 * GetCamera and not from the camera passed in. Ruler and grid are laid out only while visible, and
 * showing the ruler also takes space from the client area. Some tests use a front view, where rays
 * are parallel, others the default perspective camera.
 */
#include "viewer3d/gl/gl_viewport.h"

#include <gtest/gtest.h>

#include "viewer3d/gl/gl_relative_camera.h"

namespace {

// A parallel camera looking along -z, which keeps the expected offsets and rays easy to work out
// by hand.
GL_Camera FrontCamera() {
  GL_Camera camera(u"front");
  camera.SetViewType(GL_Camera::kFront);
  return camera;
}

// A side of exactly 250 is too small, and one short side is enough to keep the ruler off even when
// it was asked for. The ruler's own flag has to agree with the viewport's answer.
TEST(GLViewport, RulerNeedsMoreThan250PixelsEachWay) {
  const GL_Camera camera;
  struct Case {
    int width, height;
    bool shown;
  } cases[] = {{251, 251, true}, {250, 800, false}, {800, 250, false}, {1000, 700, true}};
  for (const Case& c : cases) {
    GL_Viewport viewport(0, 0, c.width, c.height, &camera, 2);
    viewport.SetRulerVisible(true);
    EXPECT_EQ(viewport.IsRulerShown(), c.shown) << c.width << "x" << c.height;
    EXPECT_EQ(viewport.GetRuler().IsShown(), c.shown);
  }
}

TEST(GLViewport, ClientAreaLeavesBorderAndRulerBand) {
  const GL_Camera camera;
  GL_Viewport viewport(10, 5, 300, 400, &camera, 2);
  // The border of 2 counts on both sides: x is 10 + 2 and the width 300 - 4.
  EXPECT_EQ(viewport.GetClientX(), 12);
  EXPECT_EQ(viewport.GetClientY(), 7);
  EXPECT_EQ(viewport.GetClientWidth(), 296);
  EXPECT_EQ(viewport.GetClientHeight(), 396);
  viewport.SetRulerVisible(true);
  // The ruler takes 18 more pixels at the left and at the top. So x moves and both sizes shrink,
  // while y, counted from the bottom, stays at 7.
  EXPECT_EQ(viewport.GetClientX(), 30);
  EXPECT_EQ(viewport.GetClientY(), 7);
  EXPECT_EQ(viewport.GetClientWidth(), 278);
  EXPECT_EQ(viewport.GetClientHeight(), 378);
}

TEST(GLViewport, CornerIndicatorFollowsTheSize) {
  GL_Viewport viewport;
  EXPECT_EQ(viewport.GetCornerIndicatorSize(), 70);
  struct Case {
    int width, height, size;
  } cases[] = {{99, 500, 0}, {1100, 1200, 180}, {500, 400, 63}, {100, 100, 9}};
  // The shorter side decides. The values fit 0.18 x side - 9: 100 gives 9 and 400 gives 63. A side
  // of 1100 would give 189 but gets 180, and below 100 there is no indicator.
  for (const Case& c : cases) {
    viewport.SetWindowRect(0, 0, c.width, c.height);
    EXPECT_EQ(viewport.GetCornerIndicatorSize(), c.size) << c.width << "x" << c.height;
  }
}

TEST(GLViewport, OwnsACopyOfItsCameraAndCopiesNeverShare) {
  GL_Camera camera = FrontCamera();
  GL_Viewport viewport(0, 0, 400, 400, &camera, 0);
  ASSERT_NE(viewport.GetCamera(), nullptr);
  EXPECT_NE(viewport.GetCamera(), &camera);
  EXPECT_TRUE(viewport.GetCamera()->IsRelative());
  EXPECT_TRUE(viewport.GetCamera()->Equals(camera));
  const GL_Viewport copy(viewport);
  EXPECT_NE(copy.GetCamera(), viewport.GetCamera());
  EXPECT_TRUE(copy.GetCamera()->Equals(camera));
  // The ruler points back at its viewport, so a copy has to re-aim that pointer at itself.
  // Otherwise it would refer to the source, which may be gone first.
  EXPECT_EQ(copy.GetRuler().GetViewport(), &copy);
  // Without a camera argument there is none, so users of GetCamera must expect null.
  EXPECT_EQ(GL_Viewport().GetCamera(), nullptr);
}

TEST(GLViewport, WorldWindowIsShiftedByTheCameraOffsets) {
  GL_Camera camera = FrontCamera();
  camera.SetTarget(GP_Point<double>(3, 4, 0));
  // Called again after the target changed, so that the view offsets follow the new target.
  camera.SetViewType(GL_Camera::kFront);  // view x = -3, view y = -4
  GL_Viewport viewport(0, 0, 400, 400, &camera, 0);
  viewport.SetWorldWindow(-10, 10, -5, 5, 1, 100);
  // The view offsets are subtracted: -10 + 3 = -7 across and -5 + 4 = -1 up. The far depth stays
  // as given.
  EXPECT_DOUBLE_EQ(viewport.GetLeft(), -7);
  EXPECT_DOUBLE_EQ(viewport.GetRight(), 13);
  EXPECT_DOUBLE_EQ(viewport.GetBottom(), -1);
  EXPECT_DOUBLE_EQ(viewport.GetTop(), 9);
  EXPECT_DOUBLE_EQ(viewport.GetFar(), 100);
}

TEST(GLViewport, UpdateGridAndRulerLayBothOut) {
  const GL_Camera camera = FrontCamera();
  GL_Viewport viewport(0, 0, 400, 300, &camera, 0);
  viewport.SetWorldWindow(-10, 10, -10, 10, -1, 1);
  viewport.UpdateRuler();
  viewport.UpdateGrid(GL_Color(0, 0, 0.2f));
  EXPECT_FALSE(viewport.GetRuler().AreTicksReady()) << "hidden ruler is left alone";
  EXPECT_FALSE(viewport.GetGrid().AreLevelsReady()) << "hidden grid is left alone";
  viewport.SetRulerVisible(true);
  viewport.SetGridVisible(true);
  viewport.UpdateRuler();
  viewport.UpdateGrid(GL_Color(0, 0, 0.2f));
  EXPECT_TRUE(viewport.GetRuler().AreTicksReady());
  EXPECT_TRUE(viewport.GetGrid().AreLevelsReady());
  EXPECT_EQ(viewport.GetGrid().GetLineColor(), GL_Color(1, 1, 1)) << "contrast of a dark background";
  // For a window 20 units wide the middle grid step is 10, the same as the ruler's middle step for
  // that window.
  EXPECT_EQ(viewport.GetGrid().GetStep(1), 10.0);
}

TEST(GLViewport, RulerCornerHit) {
  const GL_Camera camera;
  GL_Viewport viewport(100, 50, 400, 300, &camera, 2);
  const int windowHeight = 600;  // viewport top edge 350 from the bottom = 250 from the top
  EXPECT_FALSE(viewport.HitsRulerCorner(0, 110, 260, windowHeight)) << "ruler hidden";
  viewport.SetRulerVisible(true);
  // Mouse y counts from the top of the window here: 260 is 10 pixels below the viewport's top
  // edge, and x = 110 is 10 pixels in from its left.
  EXPECT_TRUE(viewport.HitsRulerCorner(0, 110, 260, windowHeight));
  EXPECT_FALSE(viewport.HitsRulerCorner(0, 100, 260, windowHeight));
  // 30 pixels below the top edge is past the corner square.
  EXPECT_FALSE(viewport.HitsRulerCorner(0, 110, 280, windowHeight));
  EXPECT_TRUE(viewport.IsOnRuler(105, 100));
  EXPECT_FALSE(viewport.IsOnRuler(300, 100));
}

TEST(GLViewport, PickRays) {
  GL_Camera parallel = FrontCamera();
  GL_Viewport viewport(0, 0, 400, 400, &parallel, 0);
  const GL_PickRay a = viewport.GetPickRay(1, 2, 3);
  const GL_PickRay b = viewport.GetPickRay(-7, 5, 0);
  // In a parallel view the direction does not depend on the point, and the ray starts at the point
  // itself.
  EXPECT_TRUE(a.direction == b.direction);
  EXPECT_TRUE(a.direction == GP_UnitVector<double>(0, 0, -1));
  EXPECT_TRUE(a.point.IsEqual(GP_Point<double>(1, 2, 3)));

  const GL_Camera perspective;  // eye (10, 10, 10)
  GL_Viewport view3d(0, 0, 400, 400, &perspective, 0);
  const GL_PickRay ray = view3d.GetPickRay(0, 0, 0);
  // In perspective the ray starts at the eye and runs through the given point.
  EXPECT_TRUE(ray.point.IsEqual(GP_Point<double>(10, 10, 10)));
  EXPECT_TRUE(ray.direction == GP_UnitVector<double>(-1, -1, -1));
}

TEST(GLViewport, ZoomToPixelRectHandsFractionsToTheCamera) {
  GL_Camera camera = FrontCamera();
  GL_Viewport viewport(0, 0, 400, 200, &camera, 0);
  // The right half, top half: fractions 0.5..1 and 0.5..1; x packed with
  // high bits set still counts as 200 and 400.
  viewport.ZoomToPixelRect(200 | 0x10000, 400, 100, 200);
  // The middle of the fractions 0.5..1 is 0.75, which lies 0.25 past the centre of the view.
  EXPECT_DOUBLE_EQ(viewport.GetCamera()->GetWindowX(), 0.25);
  EXPECT_DOUBLE_EQ(viewport.GetCamera()->GetWindowY(), 0.25);
  // The zoom is the square root of the 0.5 fraction, about 0.707, not the fraction itself.
  EXPECT_NEAR(viewport.GetCamera()->GetZoom(), std::sqrt(0.5), 1e-12);
  // Swaps current and previous zoom, which brings back the 1.0 from before the rectangle zoom.
  // Scaling by 3 then starts from that 1.0 and records it as the previous value.
  viewport.SwapCameraZoom();
  EXPECT_EQ(viewport.GetCamera()->GetZoom(), 1.0);
  viewport.ScaleCameraZoom(3.0);
  EXPECT_EQ(viewport.GetCamera()->GetZoom(), 3.0);
  EXPECT_EQ(viewport.GetCamera()->GetPreviousZoom(), 1.0);
  GL_Viewport empty;  // no camera, no area: nothing to zoom
  empty.ZoomToPixelRect(0, 10, 0, 10);
}

}  // namespace
