// The rubber band: entering the mode, stretching, the short click that
// keeps stretching, moving the whole band, completion by purpose and Stop.
#include "viewer2d/src/modes/plv_rubber_band.h"
#include "viewer2d/src/viewing/plv_camera.h"
#include "viewer2d/tests/input_host.h"

namespace plover_test {
namespace {

using Events = std::vector<std::u16string>;
using plover::PlvRubberBand;

// These tests drive the control with window messages and read back its selection mode, its event
// texts, its camera and the band itself. A left press anchors the band and starts stretching, a
// right release turns stretching into moving, and completion returns the band to idle and the
// control to the mode it had before. Expected positions are window pixels converted by the
// control's own camera, so they hold only while the view stays as it was. Reading the events also
// empties them, so a test drains them before the step it wants to judge.
class PlvRubberBandTest : public InputHost {
 protected:
  void SetUp() override {
    InputHost::SetUp();
    ShowPage();
  }
  LONG Mode() {
    // Starts at -1 so that a getter that writes nothing cannot pass for mode 0.
    LONG mode = -1;
    control_->get_SelectionMode(&mode);
    return mode;
  }
  Gdiplus::PointF Page(int x, int y) { return control_->Camera().ScreenPointToPaper(x, y); }
};

TEST_F(PlvRubberBandTest, ZoomWindowEntersTheModeOnceAndRemembersTheModeBefore) {
  control_->put_SelectionMode(2);
  // Drops whatever the change to mode 2 announced, so the next comparison sees ZoomWindow's events
  // alone.
  TakeEvents();
  ASSERT_EQ(control_->ZoomWindow(), S_OK);
  EXPECT_EQ(Mode(), 3);
  EXPECT_EQ(TakeEvents(), Events{u"MouseAction ZOOM_WINDOW"}) << "no SelectionModeChanged";
  EXPECT_TRUE(control_->RubberBand().Constrained());
  EXPECT_NEAR(control_->RubberBand().TargetAspect(), float(kWidth) / kHeight, 1e-4f);
  ASSERT_EQ(control_->ZoomWindow(), S_OK);
  EXPECT_EQ(TakeEvents(), Events{}) << "the band under way is kept";
  ASSERT_EQ(control_->Stop(), S_OK);
  EXPECT_EQ(Mode(), 2);
  EXPECT_EQ(TakeEvents(), Events{});
  EXPECT_EQ(control_->RubberBand().GetState(), PlvRubberBand::kIdle);
  EXPECT_FALSE(control_->RubberBand().Constrained());
}

TEST_F(PlvRubberBandTest, AShortClickKeepsStretchingUntilAReleaseFartherAway) {
  control_->ZoomWindow();
  TakeEvents();
  Mouse(WM_LBUTTONDOWN, 100, 100, MK_LBUTTON);
  // Only 3 pixels right and 2 down from the press, too near to complete. The band goes on
  // stretching with no button held, which is why the next move carries no MK_LBUTTON.
  Mouse(WM_LBUTTONUP, 103, 102);
  EXPECT_EQ(control_->RubberBand().GetState(), PlvRubberBand::kStretching);
  EXPECT_EQ(Mode(), 3);
  Mouse(WM_MOUSEMOVE, 260, 180);
  EXPECT_NEAR(control_->RubberBand().Corner2().X, Page(260, 180).X, 1e-3f) << "the band follows the pointer";
  // Converted before the release, because completing the band changes the camera and the same
  // pixels would then mean other paper points.
  const Gdiplus::PointF a = Page(100, 100), b = Page(260, 180);
  Mouse(WM_LBUTTONUP, 260, 180);
  EXPECT_EQ(Mode(), 0);
  EXPECT_EQ(TakeEvents(), (Events{u"MouseAction ZOOM_WINDOW_COMPLETE", u"MouseAction PAN_MODE"}));
  // The band spans 160 window pixels; the new scale is the window's width without the ruler,
  // divided by the band's width on paper.
  EXPECT_NEAR(control_->Camera().Dpm(), (kWidth - plover::CPlover::kRulerThickness) / std::fabs(b.X - a.X), 1e-2f)
      << "the band's width fills the window";
  EXPECT_EQ(control_->RubberBand().GetState(), PlvRubberBand::kIdle);
}

TEST_F(PlvRubberBandTest, StretchingUpAndLeftMovesTheAnchorWithThePointer) {
  control_->ZoomWindow();
  Mouse(WM_LBUTTONDOWN, 200, 200, MK_LBUTTON);
  Mouse(WM_MOUSEMOVE, 150, 160, MK_LBUTTON);
  const PlvRubberBand& band = control_->RubberBand();
  // The pointer went 50 pixels left of and 40 above the press. The band does not turn inside out:
  // both corners sit at the pointer and its size is zero.
  EXPECT_FLOAT_EQ(band.Corner1().X, band.Corner2().X);
  EXPECT_FLOAT_EQ(band.Corner1().Y, band.Corner2().Y);
  EXPECT_NEAR(band.Corner1().X, Page(150, 160).X, 1e-3f);
}

TEST_F(PlvRubberBandTest, ARightReleaseMovesTheBandAndTheNextOneZoomsWithoutEvents) {
  control_->put_SelectionMode(1);
  control_->ZoomWindow();
  TakeEvents();
  Mouse(WM_LBUTTONDOWN, 100, 100, MK_LBUTTON);
  Mouse(WM_MOUSEMOVE, 200, 160, MK_LBUTTON);
  // This release comes at the far corner, so 200, 160 is also the point the band is held by.
  Mouse(WM_RBUTTONUP, 200, 160);
  EXPECT_EQ(control_->RubberBand().GetState(), PlvRubberBand::kMoving);
  const float width = control_->RubberBand().Corner2().X - control_->RubberBand().Corner1().X;
  Mouse(WM_MOUSEMOVE, 250, 200);
  // From 200, 160 to 250, 200 is a shift of 50 and 40 pixels, which takes the first corner from
  // 100, 100 to 150, 140.
  EXPECT_NEAR(control_->RubberBand().Corner1().X, Page(150, 140).X, 1e-3f) << "the whole band moved";
  EXPECT_NEAR(control_->RubberBand().Corner2().X - control_->RubberBand().Corner1().X, width, 1e-3f);
  const float dpm = control_->Camera().Dpm();
  Mouse(WM_RBUTTONUP, 250, 200);
  EXPECT_EQ(Mode(), 1);
  EXPECT_EQ(TakeEvents(), Events{});
  EXPECT_NE(control_->Camera().Dpm(), dpm);
}

TEST_F(PlvRubberBandTest, APrintRegionBandKeepsTheRegionAndLeavesTheView) {
  control_->StartRubberBand(plover::CPlover::kPlvBandPrintRegion);
  EXPECT_EQ(TakeEvents(), Events{u"MouseAction PRINT_REGION"});
  const float dpm = control_->Camera().Dpm();
  const Gdiplus::PointF position = control_->Camera().GetPosition();
  LeftDrag({{120, 90}, {220, 190}});
  // Converting after the drag is possible here because this purpose leaves the camera alone, as
  // the exact comparisons below confirm.
  const Gdiplus::PointF a = Page(120, 90), b = Page(220, 190);
  const plover::PlvPrintRegion& r = control_->PrintRegion();
  // The region is kept ordered, x0 below x1 and y0 below y1, whichever way the paper axes run
  // against the drag.
  EXPECT_NEAR(r.x0, std::min(a.X, b.X), 1e-3f);
  EXPECT_NEAR(r.y0, std::min(a.Y, b.Y), 1e-3f);
  EXPECT_NEAR(r.x1, std::max(a.X, b.X), 1e-3f);
  EXPECT_NEAR(r.y1, std::max(a.Y, b.Y), 1e-3f);
  EXPECT_EQ(control_->Camera().Dpm(), dpm);
  EXPECT_EQ(control_->Camera().GetPosition().X, position.X);
  EXPECT_EQ(TakeEvents(), (Events{u"MouseAction PRINT_REGION_COMPLETE", u"MouseAction PAN_MODE"}));
}

TEST_F(PlvRubberBandTest, CompletionAnnouncesOnlyTheViewsOwnLeftButtonActions) {
  struct Case {
    const char16_t* action;
    Events tail;
  } cases[] = {{u"ROTATE", {u"MouseAction ROTATE_MODE"}}, {u"ZOOM", {u"MouseAction ZOOM_MODE"}},
               {u"MENU", {}}, {u"EVENT", {}}, {u"NONE", {}}};
  for (const Case& c : cases) {
    VARIANT_BOOL ok = VARIANT_FALSE;
    control_->SetMouseAction(ks::Bstr(c.action), &ok);
    control_->StartRubberBand(plover::CPlover::kPlvBandPrintRegion);
    // One control serves all the cases, so the events of SetMouseAction and StartRubberBand are
    // dropped before each drag.
    TakeEvents();
    LeftDrag({{120, 90}, {220, 190}});
    Events expected{u"MouseAction PRINT_REGION_COMPLETE"};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(TakeEvents(), expected) << ks::ToUtf8(c.action);
  }
}

TEST_F(PlvRubberBandTest, LeftAndRightReleasesSwitchBetweenStretchingAndMoving) {
  control_->ZoomWindow();
  const PlvRubberBand& band = control_->RubberBand();
  Mouse(WM_RBUTTONUP, 100, 100);
  EXPECT_EQ(band.GetState(), PlvRubberBand::kIdle) << "no band before the anchor";
  Mouse(WM_LBUTTONDOWN, 100, 100, MK_LBUTTON);
  Mouse(WM_MOUSEMOVE, 200, 160, MK_LBUTTON);
  Mouse(WM_RBUTTONUP, 200, 160, MK_LBUTTON);
  EXPECT_EQ(band.GetState(), PlvRubberBand::kMoving);
  // While moving, a left release does not complete the band, although it lies far from the anchor;
  // mode 3 stays on.
  Mouse(WM_LBUTTONUP, 210, 170);
  EXPECT_EQ(band.GetState(), PlvRubberBand::kStretching) << "a left release goes back to stretching";
  EXPECT_EQ(Mode(), 3);
  Mouse(WM_LBUTTONDOWN, 210, 170, MK_LBUTTON);
  EXPECT_EQ(band.GetState(), PlvRubberBand::kStretching) << "a press while stretching anchors nothing";
}

}  // namespace
}  // namespace plover_test
