/*
 * Checks a splitter bar without a window: how a fraction or a pointer position becomes the stored
 * position, which pixels grab the bar, and what a new bar looks like. Drag goes through the same
 * snapping as SetPosition, so the ends of the drag cases land exactly on 0 or 1.
 */
#include <gtest/gtest.h>

#include "viewer3d/views/ox_splitter_bar.h"

namespace {

// Values below 0.1 collapse to 0 and values above 0.9 to 1, while the two limits themselves are
// kept.
TEST(SplitterBar, PositionSnapsOutsideItsRange) {
  struct Case {
    float fraction, expected;
  } cases[] = {{0.05f, 0.0f}, {0.1f, 0.1f}, {0.5f, 0.5f}, {0.9f, 0.9f}, {0.95f, 1.0f}, {-2.0f, 0.0f}};
  for (const Case& c : cases) {
    OX_SplitterBar bar;
    bar.SetPosition(c.fraction);
    EXPECT_FLOAT_EQ(bar.GetPosition(), c.expected) << c.fraction;
  }
}

TEST(SplitterBar, DragFollowsThePointerOnItsAxis) {
  OX_SplitterBar horizontal;  // measured from the bottom: y from the top is turned
  // 150 of 600 pixels from the top is 0.25, which turns into 0.75 from the bottom.
  EXPECT_FALSE(horizontal.Drag(10, 150, 800, 600));
  EXPECT_FLOAT_EQ(horizontal.GetPosition(), 0.75f);
  horizontal.Drag(10, 590, 800, 600);
  EXPECT_FLOAT_EQ(horizontal.GetPosition(), 0.0f);

  OX_SplitterBar vertical;
  vertical.Init(GL_Color(), GL_Color(1, 1, 1), OX_SplitterBar::kVertical);
  vertical.Drag(200, 10, 800, 600);
  EXPECT_FLOAT_EQ(vertical.GetPosition(), 0.25f);
  // 790 / 800 = 0.9875 lies past 0.9, hence the snap to 1.
  vertical.Drag(790, 10, 800, 600);
  EXPECT_FLOAT_EQ(vertical.GetPosition(), 1.0f);
  vertical.Drag(0, 0, 0, 0);  // an empty window leaves it
  EXPECT_FLOAT_EQ(vertical.GetPosition(), 1.0f);
}

TEST(SplitterBar, HitBandIsTheBarAndOnePixelEachSide) {
  OX_SplitterBar horizontal;  // at 0.5 in a 600-pixel window: 297..303
  for (int y = 290; y <= 310; ++y)
    EXPECT_EQ(horizontal.HitTest(50, y, 800, 600), y >= 297 && y <= 303) << y;

  OX_SplitterBar vertical;
  vertical.Init(GL_Color(), GL_Color(), OX_SplitterBar::kVertical);
  EXPECT_TRUE(vertical.HitTest(397, 0, 800, 600));
  EXPECT_TRUE(vertical.HitTest(403, 599, 800, 600));
  EXPECT_FALSE(vertical.HitTest(396, 300, 800, 600));
  EXPECT_FALSE(vertical.HitTest(404, 300, 800, 600));
}

TEST(SplitterBar, StartsHiddenWithItsColours) {
  OX_SplitterBar bar;
  EXPECT_FALSE(bar.IsShown());
  EXPECT_EQ(bar.GetWidth(), 4);
  EXPECT_EQ(bar.GetLightColor(), GL_Color(0.8f, 0.8f, 0.8f));
  bar.Draw(nullptr);  // hidden, and no renderer: nothing to do
  bar.Show(true);
  // Now shown, the bar can no longer stop at the hidden case, so the null renderer itself has to
  // be tolerated.
  bar.Draw(nullptr);
}

}  // namespace
