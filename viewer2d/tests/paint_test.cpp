// The control's paint by pixels: the full frame after a fast one, the
// overlays over the cached frame, the border, and the rulers (status box,
// angles, cursor marks).
#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/ui/message_queue.h"
#include "viewer2d/src/plv_ruler.h"
#include "viewer2d/tests/plover_site.h"

namespace plover_test {
namespace {

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

class PlvPaintTest : public SitedPlover {};

TEST_F(PlvPaintTest, AFastFrameIsFollowedByOneFullFrame500MillisecondsLater) {
  ks::TestClock clock;
  ks::ScopedClock use(clock);
  Site();
  control_->Camera().transition = true;
  control_->RedrawNow();
  const int frames = control_->Frames();
  clock.Advance(300);
  Pump();
  EXPECT_EQ(control_->Frames(), frames) << "not yet";
  clock.Advance(250);
  Pump();
  EXPECT_EQ(control_->Frames(), frames + 1);
  clock.Advance(1000);
  Pump();
  EXPECT_EQ(control_->Frames(), frames + 1) << "the timer is gone";
}

TEST_F(PlvPaintTest, OverlayRedrawsKeepTheCachedFrame) {
  Site();
  control_->RenderLine(10, 10, 50, 10, 0, VARIANT_TRUE);
  Poke(300, 300, RGB(1, 2, 3));  // on the window only: the cached frame keeps the background
  control_->RequestOverlayRedraw();
  control_->RedrawNow();
  EXPECT_TRUE(NearColour(Pixel(300, 300), 0x70, 0x80, 0x90, 0));
}

TEST_F(PlvPaintTest, TheBorderIsSunkenAndNegativeWidthsDrawNone) {
  Site();
  EXPECT_EQ(control_->put_BorderWidth(7), E_INVALIDARG);
  ASSERT_EQ(control_->put_BorderWidth(2), S_OK);
  EXPECT_TRUE(NearColour(Pixel(1, 200), 0x44, 0x44, 0x44, 0));
  EXPECT_TRUE(NearColour(Pixel(kWidth - 1, 200), 0xDD, 0xDD, 0xDD, 0));
  EXPECT_TRUE(NearColour(Pixel(300, kHeight - 2), 0xDD, 0xDD, 0xDD, 0));
  ASSERT_EQ(control_->put_BorderWidth(-3), S_OK);
  EXPECT_FALSE(NearColour(Pixel(kWidth - 1, 200), 0xDD, 0xDD, 0xDD, 0));
}

class PlvRulerTest : public SitedPlover {};

TEST_F(PlvRulerTest, TheStatusBoxShowsThePageInTheEnvironmentUnit) {
  Site();
  control_->SetUnit(1);
  control_->RedrawNow();
  EXPECT_EQ(control_->Ruler().StatusText(), u"266.7 x 203.2 mm ");
  EXPECT_GT(control_->Ruler().StatusWidth(), 0);
  EXPECT_GT(control_->Ruler().LabelWidth(), 0) << "measured when attached";
}

TEST_F(PlvRulerTest, RulersShowOnlyAtRightAngles) {
  Site();
  const struct {
    float angle;
    bool shown;
  } cases[] = {{0, true}, {45, false}, {90, true}, {180, true}, {-90, true}};
  for (const auto& c : cases) {
    control_->Camera().SetAngle(c.angle);
    control_->RedrawNow();
    EXPECT_EQ(NearColour(Pixel(5, 5), 0xCF, 0xCF, 0xDD, 0), c.shown) << c.angle;
  }
  control_->put_ShowRuler(VARIANT_FALSE);
  control_->Camera().SetAngle(0);
  control_->RedrawNow();
  EXPECT_TRUE(NearColour(Pixel(5, 5), 0x70, 0x80, 0x90, 0));
}

TEST_F(PlvRulerTest, CursorMarksShowWhileTheButtonIsDown) {
  Site();
  plover::PlvRuler& ruler = control_->Ruler();
  ruler.cursorX = 300, ruler.cursorY = 200;
  control_->RedrawNow();
  const COLORREF before = Pixel(300, 10);
  ruler.leftButtonDown = true;
  control_->RedrawNow();
  EXPECT_NE(Pixel(300, 2), before);
  EXPECT_TRUE(NearColour(Pixel(300, 2), 0x55, 0x55, 0x55, 40));
}

}  // namespace
}  // namespace plover_test
