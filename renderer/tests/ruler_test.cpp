/*
 * Checks the ruler first as plain calculations (label text, tick steps) and then as drawn pixels
 * through OverlayFixture. Each drawing test sets the rectangle and world window, computes the
 * ticks, draws between Begin and End, and reads pixels after End. Pixel channels run blue, green,
 * red: channel 0 shows the face's blue 0.5, about 128, while channel 2 shows what is drawn in red
 * or white.
 */
#include <cmath>

#include "renderer/src/decorations/ruler_format.h"
#include "renderer/tests/overlay_fixture.h"
#include "viewer3d/gl/gl_ruler.h"

namespace {

// Decimals grow as the step shrinks: step 0.005 gives three, 0.0005 four. The same 0.00015 gets
// five on a horizontal ruler but six on a vertical one.
TEST(RulerFormat, LabelTextFollowsTheLabelStep) {
  struct Case {
    double value, step;
    bool vertical;
    const char16_t* text;
  };
  const Case cases[] = {
      {0.015, 0.005, false, u"0.015"},   {0.0015, 0.0005, false, u"0.0015"},
      {0.00015, 0.00005, false, u"0.00015"}, {0.00015, 0.00005, true, u"0.000150"},
      {0.5, 0.5, false, u"0.50"},        {2000, 2000, false, u"   2k"},
      {15, 5, true, u"15"},              {-250, 50, false, u"-250"},
  };
  for (const Case& c : cases) EXPECT_EQ(ksg::RulerLabel(c.value, c.step, c.vertical), c.text) << c.value;
  EXPECT_EQ(ksg::RulerTrackingLabel(1.5, 1), u"1.500");
  EXPECT_EQ(ksg::RulerTrackingLabel(2500, 1000), u"2.500k");
}

// The change falls at density 4 itself: 3.9 still gives labels every 5 and minor ticks every 1,
// while 4 gives 10 and 5.
TEST(RulerFormat, DensityChoosesTheSteps) {
  const ksg::RulerSteps sparse = ksg::RulerStepsOf(1, 10, 3.9), dense = ksg::RulerStepsOf(1, 10, 4);
  EXPECT_EQ(sparse.label, 5);
  EXPECT_EQ(sparse.minor, 1);
  EXPECT_EQ(dense.label, 10);
  EXPECT_EQ(dense.minor, 5);
}

using Ruler = OverlayFixture;

// A plan view of x -10..10, y -5..5 over the whole 160 x 80 window: the
// middle decade is 1 (a label tick every unit, density 15), and the top
// band maps x onto the 138 pixels right of the 20-pixel corner.
TEST_F(Ruler, PlanViewTicksFallOnTheirColumns) {
  ASSERT_TRUE(initialized);
  GL_Ruler ruler(15, 100);
  ruler.SetColors(GL_Color(1, 0, 0), GL_Color(0, 0, 0.5f), GL_Color(1, 1, 1), GL_Color(0, 1, 0));
  ruler.SetRectangle(0, 0, kWidth, kHeight);
  ruler.SetWorldWindow(-10, 10, -5, 5, -1, 1);
  ruler.ComputeTicks();
  // The columns checked below assume one tick per unit, so another step ends the test here.
  ASSERT_DOUBLE_EQ(ruler.GetStep(1), 1.0);
  Begin();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-10, 10, -5, 5, -100, 100);
  glMatrixMode(GL_MODELVIEW);
  // Equal depths before and after show that DrawRuler pops each attribute group it pushes.
  GLint depth = 0, after = 0;
  glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
  renderer->DrawRuler(Of(&ruler), 1.0f);
  glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &after);
  EXPECT_EQ(after, depth);
  End();
  // Label ticks reach from ymax - bh to ymax - 0.6 bh (bh = 2.25): rows 62 to 69.
  const int row = 64;
  for (int v = -9; v <= 9; ++v) {
    // A unit is 138 / 20 = 6.9 pixels: v = 0 falls on column 89 and the midpoint after it on 92,
    // out of reach of the one-pixel tolerance.
    const int column = static_cast<int>(std::lround(20 + (v + 10) * 138 / 20.0));
    EXPECT_TRUE(Lit(column - 1, row, 2) || Lit(column, row, 2) || Lit(column + 1, row, 2)) << "tick " << v;
    const int between = static_cast<int>(std::lround(20 + (v + 10.5) * 138 / 20.0));
    EXPECT_FALSE(Lit(between, row, 2)) << "no label tick at " << v + 0.5;
  }
  EXPECT_GT(Channel(5, 40, 0), 100) << "the vertical band in the face colour";
  EXPECT_GT(Channel(80, 78, 0), 100) << "the horizontal band in the face colour";
}

TEST_F(Ruler, CollapsedRulerShowsOnlyItsSunkenButton) {
  ASSERT_TRUE(initialized);
  GL_Ruler ruler(15, 100);
  ruler.SetColors(GL_Color(1, 0, 0), GL_Color(0, 0, 0.5f), GL_Color(1, 1, 1), GL_Color(0, 1, 0));
  ruler.SetRectangle(0, 0, kWidth, kHeight);
  ruler.SetWorldWindow(-10, 10, -5, 5, -1, 1);
  ruler.ComputeTicks();
  ruler.SetExpanded(false);
  Begin();
  renderer->DrawRuler(Of(&ruler), 1.0f);
  End();
  const Box green = LitBox(1);
  ASSERT_FALSE(green.Empty());
  EXPECT_GE(green.x0, 4);
  EXPECT_LE(green.x1, 16);
  EXPECT_GE(green.y0, kHeight - 16);
  // The expanded ruler paints its vertical band over this same pixel.
  EXPECT_EQ(Channel(5, 40, 0), 0) << "no band";
}

}  // namespace
