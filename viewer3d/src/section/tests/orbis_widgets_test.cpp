// The control's widgets with the kernel's box (4 x 2 x 1 at the origin,
// seen from the front): the cross-section widget shown, hovered and
// dragged by the mouse (the kernel's plane follows), the part manipulator
// a node object asks for (it keeps its node, a drag moves the part in the
// kernel, the release reports it), taking it down twice, and the close
// that writes the settings first.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/com/bstr.h"
#include "platform/ui/modal_script.h"
#include "viewer3d/scene/ox_scene_graph3.h"
#include "viewer3d/src/control/orbis.h"
#include "viewer3d/tests/orbis_input_fixture.h"

namespace {

class XSectionControl : public orbis_test::OrbisInputFixture {
 protected:
  Orbis* StartWithBox() {
    Orbis* control = StartInput();
    boxId_ = LoadBox(control);
    EXPECT_GE(boxId_, 0);
    TakeTexts();
    return control;
  }
  int boxId_ = -1;
  // A world point's client pixel (y from the top) in the active viewport.
  POINT PixelOf(Orbis* control, const GP_Point<double>& p) {
    double sx = 0, sy = 0, sz = 0;
    IKSGraphics* r = control->Renderer();
    VARIANT_BOOL begun = VARIANT_FALSE;
    r->BeginScene(VARIANT_TRUE, &begun);
    control->BeginViewportWorld(*control->ActiveViewport(), true);
    r->GetScreenCoordinates(p.x, p.y, p.z, &sx, &sy, &sz);
    control->EndViewportWorld(*control->ActiveViewport(), true, false);
    r->EndScene(VARIANT_FALSE);
    return POINT{static_cast<LONG>(std::lround(sx)), static_cast<LONG>(control->ClientSize().cy - std::lround(sy))};
  }
};

TEST_F(XSectionControl, AWidgetDragMovesTheKernelsPlane) {
  Orbis* control = StartWithBox();
  control->SceneEnableXSection(VARIANT_TRUE);
  control->SceneSetXSectionDir(0, 1, 0);  // a plane the front view sees edge on: its corners move it
  control->SceneEnableXSectionHandler(VARIANT_TRUE);
  OX_XSectionManipulator* widget = control->SectionWidget();
  ASSERT_TRUE(widget && widget->IsVisible());
  const GP_Point<double> centre = widget->Handle(OX_XSectionManipulator::kCentre);
  const POINT at = PixelOf(control, centre);
  Mouse(WM_MOUSEMOVE, at.x, at.y);
  ASSERT_TRUE(widget->IsHot());
  EXPECT_EQ(widget->HotPart(), OX_XSectionManipulator::kCentre);
  TakeTexts();
  LeftDrag({at, POINT{at.x, at.y - 20}, POINT{at.x, at.y - 40}});
  GP_Point<double> point;
  GP_UnitVector<double> normal;
  ASSERT_TRUE(control->SceneLink()->GetCrossSectionPlane(u"0", point, normal));
  EXPECT_GT(point.y, centre.y + 1e-3) << "dragged up along the normal";
  const std::vector<ks::wstring> texts = TakeTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), u"XSECTION_CHANGED"), texts.end());
}

// A right click on the hot widget announces it and opens the widget's menu;
// the command chosen there turns the kernel's plane; a dismissed menu
// leaves it.
TEST_F(XSectionControl, ARightClickOnTheWidgetRunsItsMenu) {
  Orbis* control = StartWithBox();
  control->SceneEnableXSection(VARIANT_TRUE);
  control->SceneSetXSectionDir(0, 1, 0);
  control->SceneEnableXSectionHandler(VARIANT_TRUE);
  OX_XSectionManipulator* widget = control->SectionWidget();
  ASSERT_TRUE(widget && widget->IsVisible());
  const POINT at = PixelOf(control, widget->Handle(OX_XSectionManipulator::kCentre));
  struct Case {
    int command;  // 0: the menu dismissed
    double nx, ny, nz;
  } cases[] = {{OX_XSectionManipulator::kYZPlane, 1, 0, 0}, {0, 1, 0, 0}, {OX_XSectionManipulator::kXYPlane, 0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    ks::ui::ResetInputState();
    Mouse(WM_MOUSEMOVE, at.x + 1, at.y);
    Mouse(WM_MOUSEMOVE, at.x, at.y);
    ASSERT_TRUE(widget->IsHot());
    events.events.clear();
    ks::ui::ModalScript script;
    script.ChooseMenuItem(c.command);  // 0 dismisses the menu
    Mouse(WM_RBUTTONDOWN, at.x, at.y, MK_RBUTTON);
    Mouse(WM_RBUTTONUP, at.x, at.y);
    EXPECT_EQ(script.MenuPositions().size(), 1u);
    EXPECT_EQ(events.Count(kOrbisEventRClickOnXSection), 1);
    GP_Point<double> point;
    GP_UnitVector<double> normal;
    ASSERT_TRUE(control->SceneLink()->GetCrossSectionPlane(u"0", point, normal));
    EXPECT_NEAR(normal.x, c.nx, 1e-9);
    EXPECT_NEAR(normal.y, c.ny, 1e-9);
    EXPECT_NEAR(normal.z, c.nz, 1e-9);
  }
}

TEST_F(XSectionControl, TheSectionViewFollowsTheWidget) {
  Orbis* control = StartWithBox();
  control->SceneEnableXSection(VARIANT_TRUE);
  control->SceneSetXSectionPos(1, 1, 0.25);
  control->SceneSetXSectionDir(0, 0, 1);
  control->SceneEnableXSectionHandler(VARIANT_TRUE);
  GL_Camera& camera = Camera(control);
  camera.SetViewType(GL_Camera::kCrossSection);
  control->ActivateFirstViewport();
  ASSERT_EQ(control->SectionCamera(), &camera);
  EXPECT_TRUE(camera.GetTarget().IsEqual(GP_Point<double>(1, 1, 0.25))) << "onto the plane's point";
  control->SceneSetXSectionPos(1, 1, 0.75);
  control->SectionWidget()->SyncFromKernel();
  EXPECT_NEAR(camera.GetTarget().z, 0.75, 1e-9) << "and along with it";
}

class ManipulatorControl : public XSectionControl {
 protected:
  ks::ComPtr<IKS_Node> BoxNode(Orbis* control) {
    ks::ComPtr<IKS_Node> box;
    control->SceneGetNodeFromID(boxId_, box.Put());
    return box;
  }
  ks::ComPtr<IKS_ReferenceFrame> WorldFrame(Orbis* control) { return control->FrameList().at(0); }
};

TEST_F(ManipulatorControl, DeactivateTwiceAnswersTrueThenFalse) {
  Orbis* control = StartWithBox();
  ks::ComPtr<IKS_Node> node = BoxNode(control);
  ASSERT_TRUE(node);
  VARIANT_BOOL done = VARIANT_TRUE;
  ASSERT_EQ(node->Activate3DWidget(ks::Bstr(u"RotoTranslate"), WorldFrame(control).Get(), &done), S_OK);
  EXPECT_EQ(done, VARIANT_FALSE) << "false even when shown";
  ASSERT_TRUE(control->NodeWidget());
  EXPECT_TRUE(control->Deactivate3DWidget());
  EXPECT_FALSE(control->NodeWidget());
  EXPECT_FALSE(control->Deactivate3DWidget());
  EXPECT_EQ(node->Activate3DWidget(ks::Bstr(u"RotoTranslate"), nullptr, &done), E_INVALIDARG);
}

TEST_F(ManipulatorControl, TheWidgetKeepsItsNodeAfterTheScriptsLastRelease) {
  Orbis* control = StartWithBox();
  {
    ks::ComPtr<IKS_Node> node = BoxNode(control);
    VARIANT_BOOL done = VARIANT_FALSE;
    node->Activate3DWidget(ks::Bstr(u"RotoTranslate"), WorldFrame(control).Get(), &done);
  }
  ASSERT_TRUE(control->NodeWidget());
  ASSERT_TRUE(control->NodeWidget()->Node());
  ks::Bstr guid;
  LONG element = 0;
  EXPECT_EQ(control->NodeWidget()->Node()->GetPermanentID(guid.Out(), &element), S_OK);
}

TEST_F(ManipulatorControl, ADragMovesThePartInTheKernelAndIsReported) {
  Orbis* control = StartWithBox();
  ks::ComPtr<IKS_Node> node = BoxNode(control);
  VARIANT_BOOL done = VARIANT_FALSE;
  node->Activate3DWidget(ks::Bstr(u"RotoTranslate"), WorldFrame(control).Get(), &done);
  OX_NodeManipulator* widget = control->NodeWidget();
  ASSERT_TRUE(widget);
  const POINT at = PixelOf(control, widget->HandleInWorld(0));  // the +x move handle
  Mouse(WM_MOUSEMOVE, at.x, at.y);
  ASSERT_TRUE(widget->IsHot());
  ASSERT_EQ(widget->HotHandle(), 0);
  events.events.clear();
  LeftDrag({at, POINT{at.x + 10, at.y}, POINT{at.x + 30, at.y + 7}});
  ks::Bstr guid;
  LONG element = 0;
  node->GetPermanentID(guid.Out(), &element);
  GP_Transform<double> moved;
  bool mirrored = false;
  ASSERT_TRUE(control->SceneLink()->GetExplodeTransform(guid.Get(), moved, mirrored));
  const GP_Point<double> origin = moved.TransformPoint(GP_Point<double>());
  EXPECT_GT(origin.x, 0.01) << "moved along +x";
  EXPECT_NEAR(origin.y, 0.0, 1e-9) << "and only along x";
  EXPECT_EQ(events.Count(kOrbisEventPartTransformed), 1);
}

}  // namespace

namespace {

class SceneExtents : public orbis_test::OrbisInputFixture {};

// Each control keeps the box of its own model: an update of the second,
// empty control's markups never starts from the first one's model.
TEST_F(SceneExtents, EachControlKeepsItsOwnBox) {
  Orbis* first = StartInput();
  ASSERT_GE(LoadBox(first), 0);
  first->Redraw(true, 1);
  Pump();
  double size = 0;
  first->get_SceneExtentX(&size);
  EXPECT_NEAR(size, 4.0, 1e-6);
  Orbis* second = Start();
  second->Redraw(true, 2);  // the markups' update only
  Pump();
  double other = -1;
  second->get_SceneExtentX(&other);
  EXPECT_GT(std::fabs(other - 4.0), 1e-6) << "not the first control's model";
}

}  // namespace
