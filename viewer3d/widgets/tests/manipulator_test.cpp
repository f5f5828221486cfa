// The widgets' shared drawing and the part manipulator on the recording
// renderer: handles by renderer kind, arcs, the geometry that refuses
// NaN, the 18 handles and their hit test, moves along the axis, turns with
// their snaps, the angle past 180 degrees, and the observers.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "viewer3d/widgets/ox_node_manipulator.h"
#include "viewer3d/widgets/ox_widget_geometry.h"
#include "viewer3d/widgets/tests/widget_fixture.h"

namespace {

using widget_test::Count;

// Each test gets a fresh host, so nothing recorded in one test reaches the next.
class ManipulatorBase : public ::testing::Test {
 protected:
  widget_test::RecordingHost host;
};

// The same call is drawn on two renderers. The square one gets two quads inside one balanced pair
// of screen-space calls; the smooth one gets two points, of sizes 9 and 7 for the argument 5, and
// never enters screen space.
TEST_F(ManipulatorBase, HandlesAreSquaresOrSmoothPointsByRenderer) {
  ks::testing::RecordingGraphics square;
  OX_ManipulatorBase::DrawHandle(&square, GP_Point<double>(1, 2, 3), GL_Color(1, 0, 0), 5);
  EXPECT_EQ(Count(square, "BeginPrimitives", KSG_QUADS), 2);
  EXPECT_EQ(square.Count("EnableScreenSpace"), 1u);
  EXPECT_EQ(square.Count("DisableScreenSpace"), 1u);
  EXPECT_EQ(Count(square, "BeginPrimitives", KSG_POINTS), 0);

  widget_test::SmoothGraphics smooth;
  OX_ManipulatorBase::DrawHandle(&smooth, GP_Point<double>(1, 2, 3), GL_Color(1, 0, 0), 5);
  EXPECT_EQ(Count(smooth, "BeginPrimitives", KSG_POINTS), 2);
  EXPECT_EQ(Count(smooth, "SetPointSize", 9), 1);
  EXPECT_EQ(Count(smooth, "SetPointSize", 7), 1);
  EXPECT_EQ(smooth.Count("EnableScreenSpace"), 0u);
}

TEST(ManipulatorGeometry, RefusalsInsteadOfNaN) {
  GP_Point<double> hit;
  // The ray runs along x, perpendicular to the plane's normal z, so there is no single crossing
  // point to return.
  EXPECT_FALSE(OX_RayPlane({0, 0, 0}, {0, 0, 1}, {0, 0, 5}, {1, 0, 0}, hit)) << "a ray along the plane";
  EXPECT_TRUE(OX_RayPlane({0, 0, 0}, {0, 0, 1}, {0, 0, 5}, {0, 0, -1}, hit));
  EXPECT_NEAR(hit.z, 0, 1e-12);
  // Opposite vectors add up to zero, which leaves no direction for a bisector.
  EXPECT_FALSE(OX_Bisector({1, 0, 0}, {-1, 0, 0})) << "an exact half turn";
  EXPECT_FALSE(OX_UnitCross({1, 0, 0}, {2, 0, 0}));
  EXPECT_FALSE(OX_Usable({0, 0, 0}));
  // Neither the length nor the sign counts: -3 times a vector is still parallel to it.
  EXPECT_TRUE(OX_AreParallel({1, 0, 0}, {-3, 0, 0}));
  // The nearest point to (3, 4, 5) on the x axis keeps x and drops the rest.
  const GP_Point<double> e = OX_ClosestOnLine({0, 0, 0}, {1, 0, 0}, {3, 4, 5});
  EXPECT_NEAR(e.x, 3, 1e-12);
  EXPECT_NEAR(e.y, 0, 1e-12);
}

class ManipulatorNode : public ::testing::Test {
 protected:
  // A 1 x 1 x 1 box at the origin in the world frame: margin 0.1 * sqrt(3).
  void Attach(OX_NodeManipulator& widget, IKS_Node* node = nullptr) {
    const OX_NodeBox box{{-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}};
    widget.Attach(node, GP_Frame<double>(), &box);
    widget.SetVisible(true);
  }
  // A ray straight down from z = 10, so x and y alone decide where it meets the widget.
  static GL_PickRay RayAt(double x, double y) {
    return {GP_UnitVector<double>(0, 0, -1), GP_Point<double>(x, y, 10)};
  }

  widget_test::RecordingHost host;
  GL_Camera camera;
};

TEST_F(ManipulatorNode, EighteenHandlesAroundTheEnlargedBox) {
  OX_NodeManipulator widget(&host);
  Attach(widget);
  // m is about 0.173, so the enlarged box ends at x1, about 0.673. The axis handles stand one
  // margin further out, at about 0.846, while the edge handles lie on the enlarged box.
  const double m = 0.1 * std::sqrt(3.0), x1 = 0.5 + m;
  EXPECT_NEAR(widget.HandleInWorld(0).x, x1 + m, 1e-12);
  EXPECT_NEAR(widget.HandleInWorld(1).x, -(x1 + m), 1e-12);
  EXPECT_NEAR(widget.HandleInWorld(4).z, x1 + m, 1e-12);
  const GP_Point<double> edge = widget.HandleInWorld(6);  // (cx, Y1, Z1)
  EXPECT_NEAR(edge.x, 0, 1e-12);
  EXPECT_NEAR(edge.y, x1, 1e-12);
  EXPECT_NEAR(edge.z, x1, 1e-12);
  const GP_Point<double> corner = widget.HandleInWorld(16);  // (X0, Y0, cz)
  EXPECT_NEAR(corner.x, -x1, 1e-12);
  EXPECT_NEAR(corner.y, -x1, 1e-12);
}

TEST_F(ManipulatorNode, NodeIdMinusOneGivesAnEmptyBoxAtTheFrameOrigin) {
  OX_NodeManipulator widget(&host);
  GP_Frame<double> frame;
  frame.origin = GP_Point<double>(2, 3, 4);
  // Without a box there is no extent to spread the handles over, so all of them fall on the
  // frame's origin.
  widget.Attach(nullptr, frame, nullptr);
  for (int i = 0; i < OX_NodeManipulator::kHandles; ++i) EXPECT_TRUE(widget.HandleInWorld(i).IsEqual(frame.origin));
}

TEST_F(ManipulatorNode, TheLowerIndexWinsWithinSixPixels) {
  OX_NodeManipulator widget(&host);
  GP_Frame<double> frame;
  widget.Attach(nullptr, frame, nullptr);  // every handle at the origin: pixel (100, 100)
  widget.SetVisible(true);
  GL_Viewport viewport(0, 0, 200, 200, &camera, 0);
  widget_test::MakeUnitViewport(viewport);
  // The pointer is 5 pixels off in x and in y, about 7.07 in a straight line. The hit shows that
  // each axis is compared on its own.
  EXPECT_TRUE(widget.HitTest(viewport, 105, 95));
  EXPECT_EQ(widget.HotHandle(), 0);
  EXPECT_FALSE(widget.HitTest(viewport, 106, 100)) << "6 pixels away is outside";
  // A miss also clears the hot handle found by the call before.
  EXPECT_EQ(widget.HotHandle(), -1);
  widget.SetVisible(false);
  EXPECT_FALSE(widget.HitTest(viewport, 100, 100));
}

TEST_F(ManipulatorNode, AMoveAcrossTheAxisMovesAlongItOnly) {
  OX_NodeManipulator widget(&host);
  Attach(widget);
  GL_Viewport viewport(0, 0, 200, 200, &camera, 0);
  widget_test::MakeUnitViewport(viewport);
  const GP_Point<double> start = widget.HandleInWorld(0);
  // The unit viewport maps world 0 to pixel 100 and one unit to 100 pixels, so the handle at x of
  // about 0.846 is sought at pixel 185.
  int sx = static_cast<int>(std::lround(100 + 100 * start.x)), sy = static_cast<int>(std::lround(100 + 100 * start.y));
  ASSERT_TRUE(widget.HitTest(viewport, sx, sy));
  ASSERT_EQ(widget.HotHandle(), 0);
  widget.SetDragging(true);
  // Counts the calls and keeps the last step, so the test can tell one notification from several
  // and check what was sent.
  struct Observer : VelObserver<GP_Transform<double>> {
    int told = 0;
    GP_Transform<double> last;
    bool Update(const GP_Transform<double>& step) override {
      ++told;
      last = step;
      return true;
    }
  } observer;
  widget.AddObserver(&observer);
  // The ray is shifted by 0.25 along x and 0.4 along y; only the first may reach the handle.
  widget.Drag(RayAt(start.x + 0.25, start.y + 0.4));  // also across the axis
  EXPECT_EQ(observer.told, 1);
  const GP_Point<double> moved = widget.HandleInWorld(0);
  EXPECT_NEAR(moved.x, start.x + 0.25, 1e-9);
  EXPECT_NEAR(moved.y, start.y, 1e-9);
  EXPECT_NEAR(moved.z, start.z, 1e-9);
  // The observer receives the step as a transform, so applying it to the origin reads the shift
  // back.
  EXPECT_NEAR(observer.last.TransformPoint(GP_Point<double>()).x, 0.25, 1e-9);
  float value = 0;
  EXPECT_EQ(widget.GetLastMove(value), 0) << "a translation";
}

// The turn about z through the box centre, from handle 14 at (X1, Y1, 0).
double TurnTo(OX_NodeManipulator& widget, double degrees) {
  const GP_Point<double> h = widget.HandleInWorld(14);
  const double start = std::atan2(h.y, h.x), radius = std::hypot(h.x, h.y);
  const double a = start + degrees * std::numbers::pi / 180;
  widget.Drag({GP_UnitVector<double>(0, 0, -1), GP_Point<double>(radius * std::cos(a), radius * std::sin(a), 10)});
  const GP_Point<double> now = widget.HandleInWorld(14);
  const double turned = std::remainder(std::atan2(now.y, now.x) - start, 2 * std::numbers::pi);
  return turned * 180 / std::numbers::pi;
}

TEST_F(ManipulatorNode, QuarterTurnsSnapButTheHalfTurnDoesNot) {
  const struct {
    // -86 and 176 both lie 4 degrees from a multiple of 90, yet only the first may snap. 40 is far
    // from both and has to come back unchanged.
    double degrees, expected;
  } cases[] = {{87, 90}, {-86, -90}, {40, 40}, {176, 176}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    // A new widget for each case starts from the unturned box, so no earlier turn adds to the
    // angle.
    OX_NodeManipulator widget(&host);
    Attach(widget);
    GL_Viewport viewport(0, 0, 200, 200, &camera, 0);
    widget_test::MakeUnitViewport(viewport);
    const GP_Point<double> h = widget.HandleInWorld(14);
    ASSERT_TRUE(widget.HitTest(viewport, static_cast<int>(std::lround(100 + 100 * h.x)),
                                static_cast<int>(std::lround(100 + 100 * h.y))));
    ASSERT_EQ(widget.HotHandle(), 14);
    widget.SetDragging(true);
    EXPECT_NEAR(TurnTo(widget, c.degrees), c.expected, 1e-6);
    float value = 0;
    // 1 marks a turn, where a move along an axis gives 0.
    EXPECT_EQ(widget.GetLastMove(value), 1);
  }
}

TEST_F(ManipulatorNode, TheAngleShownGrowsPastHalfATurn) {
  OX_NodeManipulator widget(&host);
  Attach(widget);
  GL_Viewport viewport(0, 0, 200, 200, &camera, 0);
  widget_test::MakeUnitViewport(viewport);
  const GP_Point<double> h = widget.HandleInWorld(14);
  ASSERT_TRUE(widget.HitTest(viewport, static_cast<int>(std::lround(100 + 100 * h.x)),
                              static_cast<int>(std::lround(100 + 100 * h.y))));
  widget.SetDragging(true);
  ks::testing::RecordingGraphics g;
  float value = 0;
  for (int step = 0; step < 5; ++step) {  // 5 x 40 degrees, drawn after each step
    // Each step starts from the handle's present place, so the 40 degrees add up. The totals 40,
    // 80, 120, 160 and 200 keep clear of the quarter-turn snap.
    const GP_Point<double> now = widget.HandleInWorld(14);
    const double a = std::atan2(now.y, now.x) + 40 * std::numbers::pi / 180, r = std::hypot(now.x, now.y);
    widget.Drag({GP_UnitVector<double>(0, 0, -1), GP_Point<double>(r * std::cos(a), r * std::sin(a), 10)});
    widget.Draw(&g);
  }
  EXPECT_EQ(widget.GetLastMove(value), 1);
  // An angle read from the final position alone would be -160; 200 shows that the widget carries
  // the turn on past the half.
  EXPECT_NEAR(value, 200.0, 1e-3);
}

}  // namespace
