// The splitter bar: its hit test by the margins that apply, the drag
// clamped to its limits, the tracker inverted on the owner's window and
// given back, and the re-layout at the release.
#include <gtest/gtest.h>

#include "platform/gdi/device_context.h"
#include "platform/ui/paint.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "utility/ui/tests/framework_fixture.h"
#include "utility/ui/vel_frame_window.h"
#include "utility/ui/vel_split_bar.h"

namespace {

// A frame whose client area is 400 x 300 and counts its re-layouts.
class Owner : public VelFrameWindow {
 public:
  explicit Owner(VelApp* app) : VelFrameWindow(app, u"Owner", nullptr) {
    RECT r{0, 0, 400, 300};
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(GetHwnd(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(GetHwnd(), GWL_EXSTYLE)));
    MoveWindow(GetHwnd(), 0, 0, r.right - r.left, r.bottom - r.top, TRUE);
    layouts = 0;
  }
  void OnSize() override {
    VelFrameWindow::OnSize();
    ++layouts;
  }
  int layouts = 0;
};

TEST_F(FrameworkTest, SplitBarHitsBetweenItsMarginsOnly) {
  Owner owner(&app);
  VelSplitBar bar(&owner);
  bar.SetPosition(100);
  bar.SetLimits(90, 12, 30, 40);
  struct Case {
    int x, y;
    bool hit;
  } cases[] = {{97, 40, true}, {103, 270, true}, {96, 100, false}, {104, 100, false}, {100, 39, false},
               {100, 271, false}};
  for (const Case& c : cases) EXPECT_EQ(bar.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;

  // Without the bottom margin the bottom is 0: with no top margin only y = 0 hits.
  bar.SetFlags(VelSplitBar::kMinLeft);
  EXPECT_TRUE(bar.HitTest(100, 0));
  EXPECT_FALSE(bar.HitTest(100, 1));
}

TEST_F(FrameworkTest, SplitBarDragStaysWithinItsLimitsAndRelaysTheOwnerOut) {
  Owner owner(&app);
  VelSplitBar bar(&owner);
  bar.SetPosition(150);
  bar.SetLimits(90, 12, 30, 0);
  EXPECT_FALSE(bar.OnLButtonDown(20, 100)) << "a press beside the bar starts nothing";
  ASSERT_TRUE(bar.OnLButtonDown(150, 100));
  EXPECT_EQ(GetCapture(), owner.GetHwnd());
  bar.OnMouseMove(10, 100);
  EXPECT_EQ(bar.GetPosition(), 90);
  bar.OnMouseMove(1000, 100);
  EXPECT_EQ(bar.GetPosition(), 388) << "12 pixels from the right edge";
  bar.OnMouseMove(200, 100);
  bar.OnLButtonUp();
  EXPECT_FALSE(bar.IsDragging());
  EXPECT_EQ(bar.GetPosition(), 200);
  EXPECT_EQ(owner.layouts, 1);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(FrameworkTest, SplitBarTrackerInvertsTheWindowAndGivesItBack) {
  Owner owner(&app);
  HDC dc = GetDC(owner.GetHwnd());
  const COLORREF before[2] = {GetPixel(dc, 149, 100), GetPixel(dc, 150, 100)};
  VelSplitBar bar(&owner);
  bar.SetPosition(150);
  bar.SetLimits(90, 12, 30, 0);
  ASSERT_TRUE(bar.OnLButtonDown(150, 100));
  // The checkerboard inverts every other pixel: of two neighbours one changed.
  const COLORREF during[2] = {GetPixel(dc, 149, 100), GetPixel(dc, 150, 100)};
  EXPECT_NE(before[0] == during[0], before[1] == during[1]);
  EXPECT_EQ(during[0] ^ during[1], before[0] ^ before[1] ^ 0xFFFFFF);
  bar.OnLButtonUp();
  EXPECT_EQ(GetPixel(dc, 149, 100), before[0]);
  EXPECT_EQ(GetPixel(dc, 150, 100), before[1]);
  ReleaseDC(owner.GetHwnd(), dc);
}

}  // namespace
