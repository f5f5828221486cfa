/*
 * Drives the ruler with plain numbers: a helper gives it a pixel rectangle and a world window,
 * computes the ticks, and the tests read back tick levels, world-unit widths and the answers to
 * mouse calls. Mouse y grows upward from the bottom edge, so points near the top left corner are
 * written as the height minus an offset. The ruler menu switch is shared by the whole module, so a
 * test that turns it off has to turn it on again.
 */
#include "viewer3d/gl/gl_ruler.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A 400 x 300 ruler laid out over the given window.
std::unique_ptr<GL_Ruler> RulerOn(float left, float right, float bottom, float top) {
  // Rectangle and window go in before ComputeTicks, because the layout is worked out from both.
  // The caller owns the ruler.
  auto ruler = std::make_unique<GL_Ruler>(15, 100);
  ruler->SetRectangle(0, 0, 400, 300);
  ruler->SetWorldWindow(left, right, bottom, top, -2, 0);
  ruler->ComputeTicks();
  return ruler;
}

// The x range rounds inward and the y range outward. With a step of 100, x 120..480 gives
// 200..400, while y -90..90 gives -100..100.
TEST(GLRuler, TicksAtSeveralZooms) {
  struct Case {
    float left, right, bottom, top;
    double steps[3];
    // the middle level's x range and outward-rounded y range
    double firstX, lastX, lowestY, highestY;
  } cases[] = {
      {-10, 10, -10, 10, {1, 10, 100}, -10, 10, -10, 10},
      {-15, 15, -15, 15, {1, 10, 100}, -10, 10, -20, 20},
      {-0.5f, 0.5f, -0.5f, 0.5f, {0.01, 0.1, 1}, -0.5, 0.5, -0.5, 0.5},
      {120, 480, -90, 90, {10, 100, 1000}, 200, 400, -100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << ".." << c.right);
    auto owned = RulerOn(c.left, c.right, c.bottom, c.top);
    GL_Ruler& ruler = *owned;
    // Stops the test here, since steps and ranges mean nothing until the ticks are computed.
    ASSERT_TRUE(ruler.AreTicksReady());
    for (int level = 0; level < 3; ++level) EXPECT_NEAR(ruler.GetStep(level), c.steps[level], 1e-9);
    EXPECT_NEAR(ruler.GetFirstX(1), c.firstX, 1e-9);
    EXPECT_NEAR(ruler.GetLastX(1), c.lastX, 1e-9);
    EXPECT_NEAR(ruler.GetLowestY(1), c.lowestY, 1e-9);
    EXPECT_NEAR(ruler.GetHighestY(1), c.highestY, 1e-9);
  }
}

TEST(GLRuler, BandAndLabelOffsetInWorldUnits) {
  auto owned = RulerOn(-10, 10, -15, 15);
  GL_Ruler& ruler = *owned;
  // (20 - 2) / 400 x 20 and (20 - 2) / 300 x 30.
  EXPECT_DOUBLE_EQ(ruler.GetBandWidthX(), 0.9);
  // A pixel is 0.05 world units across but 0.1 units up, so the same 18 pixels come out twice as
  // wide here.
  EXPECT_DOUBLE_EQ(ruler.GetBandWidthY(), 1.8);
  EXPECT_DOUBLE_EQ(ruler.GetLabelOffset(), 0.3);
  EXPECT_DOUBLE_EQ(ruler.GetMiddleDepth(), 1.0);
}

// The clickable square runs from 4 to 16 pixels in from the left and top edges, both ends
// included. Offsets 3 and 17 miss.
TEST(GLRuler, CornerClicksToggleExpansion) {
  auto owned = RulerOn(-10, 10, -10, 10);
  GL_Ruler& ruler = *owned;
  const int h = ruler.GetHeight();
  EXPECT_FALSE(ruler.OnClick(3, h - 4));
  EXPECT_FALSE(ruler.OnClick(17, h - 4));
  EXPECT_FALSE(ruler.OnClick(4, h - 3));
  EXPECT_TRUE(ruler.IsExpanded());
  EXPECT_TRUE(ruler.OnClick(4, h - 4));
  EXPECT_FALSE(ruler.IsExpanded());
  EXPECT_EQ(ruler.GetBandWidth(), 0) << "collapsed band counts as 0 until set";
  ruler.SetCollapsedBandWidth(6);
  EXPECT_EQ(ruler.GetBandWidth(), 6);
  // The band is only 6 pixels wide now, yet offset 16 still hits: the clickable square does not
  // shrink with the band.
  EXPECT_TRUE(ruler.OnClick(16, h - 16));
  EXPECT_EQ(ruler.GetBandWidth(), 20);
}

TEST(GLRuler, MenuCornerNeedsTheModuleSwitch) {
  auto owned = RulerOn(-10, 10, -10, 10);
  GL_Ruler& ruler = *owned;
  const int h = ruler.GetHeight();
  EXPECT_TRUE(ruler.IsOverMenuCorner(0, 10, h - 10));
  GL_SetRulerMenuEnabled(false);
  EXPECT_FALSE(ruler.IsOverMenuCorner(0, 10, h - 10));
  // Switched back on before the last check, so that x = 30 fails for its position alone and other
  // tests find the menu enabled.
  GL_SetRulerMenuEnabled(true);
  EXPECT_FALSE(ruler.IsOverMenuCorner(0, 30, h - 10));
}

TEST(GLRuler, MouseMoveTracksHoverAndAnswersTracking) {
  auto owned = RulerOn(-10, 10, -10, 10);
  GL_Ruler& ruler = *owned;
  const int h = ruler.GetHeight();
  // The return value reports tracking, not hover: the point is over the corner, yet the answer is
  // false.
  EXPECT_FALSE(ruler.OnMouseMove(2, h - 2));
  EXPECT_TRUE(ruler.IsHover());
  ruler.SetTracking(true);
  EXPECT_TRUE(ruler.OnMouseMove(200, 100));
  EXPECT_FALSE(ruler.IsHover());
  EXPECT_TRUE(ruler.OnMouseMove(2, h - 2));
  EXPECT_EQ(ruler.GetLastMouseX(), 2);
  // Hover begins at x = 2, so one pixel further left clears it.
  ruler.OnMouseMove(1, h - 2);
  EXPECT_FALSE(ruler.IsHover());
}

TEST(GLRuler, CopyKeepsSettingsButRecomputesTicks) {
  auto owned = RulerOn(-10, 10, -10, 10);
  GL_Ruler& ruler = *owned;
  ruler.SetTracking(true);
  ruler.OnClick(4, ruler.GetHeight() - 4);
  // Tracking on and band collapsed both differ from a new ruler's state, so the copy can only have
  // them from its source. Its ticks must be computed again before use.
  const GL_Ruler copy(ruler);
  EXPECT_TRUE(copy.IsTracking());
  EXPECT_FALSE(copy.IsExpanded());
  EXPECT_EQ(copy.GetWidth(), 400);
  EXPECT_FALSE(copy.AreTicksReady());
}

}  // namespace
