// The cross-section widget over the kernel's scene link, drawn on the
// recording renderer: its handles and hit order, the drags along the
// normal and the turns with their snap onto the world planes, the plane
// drag by the pointer, the fit onto an empty scene and the popup menu's
// commands chosen by script.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/com/apartment.h"
#include "platform/ui/menu.h"
#include "platform/ui/modal_script.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/widgets/ox_xsection_manipulator.h"
#include "viewer3d/widgets/tests/widget_fixture.h"

namespace {

// Each test gets a fresh scene, host and widget, wired together in SetUp. The tests drive the
// widget through hit tests, drags, menu commands or drawing, then check its accessors or read the
// plane back from the scene. The plane is shared state: tests set or read it in the scene, and the
// widget works on it through its link. HitTest picks the part that a following Drag moves, so a
// drag test must hit a handle first.
class XSectionWidget : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scene.IsCreated());
    widget.SetSceneLink(&scene);
    // The starting plane passes through the origin and faces +z, so later expectations can be
    // given as plain numbers.
    scene.SetCrossSectionPlane(-1, GP_Point<double>(0, 0, 0), GP_UnitVector<double>(0, 0, 1));
    widget.FitToScene(false);
    widget.SetVisible(true);
  }
  // Reads the plane from the scene rather than the widget, so it also proves that a change got
  // through the link. A failed ASSERT leaves only this helper; the calling test carries on.
  void ExpectNormal(double x, double y, double z) {
    GP_Point<double> p;
    GP_UnitVector<double> n;
    ASSERT_TRUE(scene.GetCrossSectionPlane(-1, p, n));
    EXPECT_NEAR(n.x, x, 1e-9);
    EXPECT_NEAR(n.y, y, 1e-9);
    EXPECT_NEAR(n.z, z, 1e-9);
  }

  // Order matters: COM is initialised before the scene is built and ends after it is gone, and the
  // widget, which is given pointers to host and scene, is destroyed before both.
  ks::ComInit com;
  OX_SceneGraph3 scene;
  widget_test::RecordingHost host;
  OX_XSectionManipulator widget{&host};
  GL_Camera camera;
};

TEST_F(XSectionWidget, FitToSceneOnAnEmptySceneCentresOnItsBox) {
  GP_Point<double> low, high;
  scene.GetSceneBoundBox(low, high);
  widget.FitToScene(true);
  const GP_Point<double> centre = GP_Point<double>::Middle(low, high);
  EXPECT_TRUE(widget.PlanePoint().IsEqual(centre));
  // The expected size derives from the scene's own box, whatever an empty scene reports: a
  // diagonal of 2 would give 1.1.
  EXPECT_NEAR(widget.HandleSize(), 0.55 * (high - low).Length(), 1e-9);
  ExpectNormal(0, 0, 1);
  EXPECT_TRUE(std::isfinite(widget.Handle(5).x));
}

TEST_F(XSectionWidget, TheCentreIsTestedBeforeTheCorners) {
  GL_Viewport viewport(0, 0, 200, 200, &camera, 0);
  widget_test::MakeUnitViewport(viewport);
  // Looking along the plane: every handle of a plane facing +y projects onto y = 0.
  scene.SetCrossSectionPlane(0, GP_Point<double>(0, 0, 0), GP_UnitVector<double>(0, 1, 0));
  // The axis used for a +z plane is +y, which is now the normal, so it has to be chosen again to
  // lie in the plane.
  widget.ResetInPlaneAxis();
  ASSERT_TRUE(widget.HitTest(viewport, 100, 100));
  EXPECT_EQ(widget.HotPart(), OX_XSectionManipulator::kCentre);
}

// The pick ray whose point at the handle's distance is `target`, along +z.
GL_PickRay RayReaching(const GP_Point<double>& handle, const GP_Point<double>& target) {
  const GP_UnitVector<double> d(0, 0, 1);
  const GP_Vector<double> ht = handle - target;
  // Solves |handle - origin| = |along| for origin = target - d * along. With ht = (0, 0, -0.5),
  // along is -0.25 / (2 * -0.5) = 0.25, and the origin lies 0.25 from both points. Handle and
  // target must differ in z, or the divisor is zero.
  const double along = -ht.Dot(ht) / (2 * d.Dot(ht));
  return {d, target - d * along};
}

TEST_F(XSectionWidget, ATurnNearAWorldAxisSnapsOntoItsPlane) {
  GL_Viewport viewport(0, 0, 200, 200, &camera, 0);
  widget_test::MakeUnitViewport(viewport);
  widget.FitToScene(true);  // a plane facing +z, u along +y
  const struct {
    double tilt;  // of the target out of the plane, in handle sizes
    bool snaps;
  } cases[] = {{0.05, true}, {0.5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tilt);
    // Refitting undoes the previous case's turn, so both start from the +z plane.
    widget.FitToScene(true);
    const GP_Point<double> h = widget.Handle(OX_XSectionManipulator::kPlusU);
    ASSERT_TRUE(widget.HitTest(viewport, static_cast<int>(std::lround(100 + 100 * h.x)),
                               static_cast<int>(std::lround(100 + 100 * h.y))));
    ASSERT_EQ(widget.HotPart(), OX_XSectionManipulator::kPlusU);
    const double s = widget.HandleSize();
    // The target is one handle size along u, lifted by the tilt. A tilt of 0.05 is a turn of about
    // 2.9 degrees and snaps; 0.5 is about 26.6 degrees and leaves the normal's y near -0.447,
    // hence the -0.4 bound.
    const GP_Point<double> target =
        widget.PlanePoint() + GP_Vector<double>(widget.InPlaneAxis()) * s + GP_Vector<double>(widget.Normal()) * (c.tilt * s);
    widget.Drag(RayReaching(h, target));
    GP_Point<double> p;
    GP_UnitVector<double> n;
    scene.GetCrossSectionPlane(-1, p, n);
    if (c.snaps) {
      EXPECT_NEAR(n.z, 1.0, 1e-12) << "snapped onto the XY plane";
      EXPECT_EQ(n.y, 0.0);
    } else {
      EXPECT_LT(n.y, -0.4) << "turned toward the handle, no snap";
    }
  }
}

TEST_F(XSectionWidget, APlaneDragMovesANineHundredthPerPixel) {
  // With the eye 90 units from the target, one pixel is worth 0.1 units.
  camera.SetEye(GP_Point<double>(0, 0, 90));
  camera.SetTarget(GP_Point<double>(0, 0, 0));
  widget.SetCamera(&camera);
  widget.StartPlaneDrag(50, 50);
  EXPECT_FALSE(widget.DragPlaneByMouse(50, 50)) << "the pointer did not move";
  // The result reports that the pointer moved, not that the plane did.
  EXPECT_TRUE(widget.DragPlaneByMouse(80, 50)) << "sideways moves are steps too";
  EXPECT_NEAR(widget.PlanePoint().z, 0.0, 1e-9) << "but horizontal motion moves nothing";
  EXPECT_TRUE(widget.DragPlaneByMouse(80, 60));
  EXPECT_NEAR(widget.PlanePoint().z, 1.0, 1e-9) << "10 pixels x 90 / 900";
}

TEST_F(XSectionWidget, TheMenuCommandsByScript) {
  ks::ui::ModalScript script;
  // The choice is queued before the menu opens, because the call returns only after the menu is
  // done. Later steps build on the state left by earlier ones.
  script.ChooseMenuItem(OX_XSectionManipulator::kXZPlane);
  EXPECT_TRUE(widget.ShowContextMenu(nullptr, POINT{0, 0}, 10, 10));
  ExpectNormal(0, 1, 0);
  EXPECT_NEAR(widget.InPlaneAxis().z, 1.0, 1e-12);

  script.ChooseMenuItem(OX_XSectionManipulator::kYZPlane);
  widget.ShowContextMenu(nullptr, POINT{0, 0}, 10, 10);
  ExpectNormal(1, 0, 0);

  script.ChooseMenuItem(OX_XSectionManipulator::kXYPlane);
  widget.ShowContextMenu(nullptr, POINT{0, 0}, 10, 10);
  ExpectNormal(0, 0, 1);
  EXPECT_NEAR(widget.InPlaneAxis().y, 1.0, 1e-12);

  script.ChooseMenuItem(OX_XSectionManipulator::kFlip);
  widget.ShowContextMenu(nullptr, POINT{0, 0}, 10, 10);
  ExpectNormal(0, 0, -1);

  script.ChooseMenuItem(OX_XSectionManipulator::kShowPlane);
  widget.ShowContextMenu(nullptr, POINT{0, 0}, 10, 10);
  EXPECT_FALSE(widget.PlaneShown());
  EXPECT_EQ(GetMenuState(widget.Menu(), OX_XSectionManipulator::kShowPlane, MF_BYCOMMAND) & MF_CHECKED, 0u);

  script.ChooseMenuItem(OX_XSectionManipulator::kCapping);
  widget.ShowContextMenu(nullptr, POINT{0, 0}, 10, 10);
  EXPECT_TRUE(widget.Capping());
  EXPECT_TRUE(scene.IsCappingEnabled());
  script.ChooseMenuItem(OX_XSectionManipulator::kCapping);
  widget.ShowContextMenu(nullptr, POINT{0, 0}, 10, 10);
  EXPECT_FALSE(scene.IsCappingEnabled());
  // The full list is compared, so it also shows that the orientation, flip and show-plane commands
  // announced nothing.
  EXPECT_EQ(host.actions, (std::vector<ks::wstring>{u"XSECTION_CAPPING_ON", u"XSECTION_CAPPING_OFF"}));

  script.ChooseMenuItem(OX_XSectionManipulator::kOff);
  EXPECT_TRUE(widget.ShowContextMenu(nullptr, POINT{0, 0}, 10, 10));
  EXPECT_FALSE(widget.IsVisible());
  EXPECT_EQ(host.sectionOffs, 1);
  EXPECT_EQ(host.actions.back(), u"XSECTION_OFF");

  EXPECT_FALSE(widget.ShowContextMenu(nullptr, POINT{0, 0}, 10, 10)) << "dismissed";
}

TEST_F(XSectionWidget, DrawsThePlaneOnlyWhenShown) {
  ks::testing::RecordingGraphics shown, hidden;
  widget.Draw(&shown);
  widget.SetPlaneShown(false);
  widget.Draw(&hidden);
  // Other quads would appear in both recordings, so the difference isolates the plane's single
  // quad.
  EXPECT_EQ(widget_test::Count(shown, "BeginPrimitives", KSG_QUADS) - widget_test::Count(hidden, "BeginPrimitives", KSG_QUADS), 1);
  EXPECT_EQ(shown.Count("PushAttributes"), shown.Count("PopAttributes"));
}

}  // namespace
