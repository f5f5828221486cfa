/*
 * Checks the arithmetic behind the background grid, the cubic grid box and the interpolated cross
 * section. For the grid, the window, unit scale and colours go in first, ComputeLevels derives
 * steps, line ranges and fading from them, and the getters are read afterwards. The unit scale is
 * shared by the whole module, so the test that changes it puts it back through a guard.
 */
#include <gtest/gtest.h>

#include "viewer3d/gl/gl_cross_section.h"
#include "viewer3d/gl/gl_grid.h"
#include "viewer3d/gl/gl_grid_box.h"

namespace {

// Restores the module-wide unit scale after a test that changes it.
class UnitScaleGuard {
 public:
  UnitScaleGuard() : saved_(GL_GetUnitScale()) {}
  // The setter takes a float while the saved value is a double, hence the cast.
  ~UnitScaleGuard() { GL_SetUnitScale(static_cast<float>(saved_)); }

 private:
  double saved_;
};

struct DecadeCase {
  float halfExtent;  // the window is -h..h in x and y
  float unitScale;
  double exponent;
  double steps[3];  // fine, middle, coarse
};

// The exponent is ceil(log10(size / unit scale / 15)), with 15 the lower density given to the
// constructor. For inches, 20 / 25.4 / 15 = 0.052, whose logarithm of -1.28 rounds up to -1. The
// middle step is then 25.4 x 10^-1 = 2.54, and its neighbours are ten times finer and coarser.
TEST(GLGrid, DecadesFollowTheZoom) {
  const DecadeCase cases[] = {
      {10.0f, 1.0f, 1.0, {1, 10, 100}},          // 20 / 15 = 1.33 -> 10^1
      {1.0f, 1.0f, 0.0, {0.1, 1, 10}},           // 0.133 -> 10^0
      {100.0f, 1.0f, 2.0, {10, 100, 1000}},      // 13.3 -> 10^2
      {7.5f, 1.0f, 0.0, {0.1, 1, 10}},           // exactly 1 -> 10^0
      {10.0f, 25.4f, -1.0, {0.254, 2.54, 25.4}}, // inches: steps scale with the unit
  };
  for (const DecadeCase& c : cases) {
    // Declared inside the loop, so each case starts from the original scale.
    UnitScaleGuard guard;
    GL_SetUnitScale(c.unitScale);
    GL_Grid grid(15, 100);
    grid.SetWorldWindow(-c.halfExtent, c.halfExtent, -c.halfExtent, c.halfExtent, -1, 1);
    grid.ComputeLevels();
    SCOPED_TRACE(testing::Message() << "half extent " << c.halfExtent << " unit " << c.unitScale);
    EXPECT_EQ(grid.GetDecadeExponent(), c.exponent);
    // The unit scale is set as a float.
    for (int level = 0; level < 3; ++level) EXPECT_NEAR(grid.GetStep(level), c.steps[level], c.steps[level] * 1e-6);
    EXPECT_TRUE(grid.AreLevelsReady());
  }
}

TEST(GLGrid, LevelRangesAndFading) {
  GL_Grid grid(15, 100);
  grid.SetWorldWindow(-10, 10, -15, 15, -4, 2);
  // The mean of -4 and 2 is -1; the expected depth is its opposite.
  EXPECT_DOUBLE_EQ(grid.GetMiddleDepth(), 1.0);
  grid.SetBackgroundColor(GL_Color(0, 0, 0));
  grid.SetLineColor(GL_Color(1, 1, 1));
  grid.ComputeLevels();
  // exponent ceil(log10(25 / 15)) = 1; step-10 level: lines inside the window.
  EXPECT_DOUBLE_EQ(grid.GetFirstX(1), -10);
  EXPECT_DOUBLE_EQ(grid.GetLastX(1), 10);
  // The window reaches from -15 to 15 in y, but the outermost multiples of 10 inside it are -10
  // and 10.
  EXPECT_DOUBLE_EQ(grid.GetFirstY(1), -10);
  EXPECT_DOUBLE_EQ(grid.GetLastY(1), 10);
  // Densities: 25 (fading), 2.5 (full strength), 0.25.
  EXPECT_DOUBLE_EQ(grid.GetDensity(0), 25.0);
  // Density is the mean window size over the step: (20 + 30) / 2 / 1 = 25. Above 15 the line
  // colour fades towards the background, over the 100 - 15 = 85 up to the maximum. Here t = 0.9 -
  // 10 / 85 = 0.78, and with white lines on black the red component equals t.
  const double t = 0.9 - (25.0 - 15.0) / 85.0;
  EXPECT_NEAR(grid.GetLevelColor(0).Red(), t, 1e-6);
  EXPECT_EQ(grid.GetLevelColor(1), GL_Color(1, 1, 1));
}

// At density 100 the fading formula gives 0.9 - 85 / 85 = -0.1, a weight below zero. The expected
// colour is the plain background, not a mix that overshoots it.
TEST(GLGrid, DensityAtTheMaximumGivesTheBackground) {
  GL_Grid grid(15, 100);
  // A window 1000 wide and high: step-10 level has density exactly 100.
  grid.SetWorldWindow(-500, 500, -500, 500, -1, 1);
  grid.SetBackgroundColor(GL_Color(0.2f, 0.3f, 0.4f));
  grid.ComputeLevel(0, 1.0);
  EXPECT_DOUBLE_EQ(grid.GetDensity(0), 100.0);
  EXPECT_EQ(grid.GetLevelColor(0), GL_Color(0.2f, 0.3f, 0.4f));
}

// A window without extent would lead to the logarithm of zero, and a client size of 0 to a
// division by zero. The expected fallbacks are exponent 0, band width 0 and steps that stay
// positive.
TEST(GLGrid, DegenerateWindowAndAreaStayFinite) {
  GL_Grid grid(15, 100);
  grid.SetWorldWindow(3, 3, 3, 3, 0, 0);
  grid.SetBandWidth(20);  // client size still 0
  grid.ComputeLevels();
  EXPECT_EQ(grid.GetDecadeExponent(), 0.0);
  EXPECT_EQ(grid.GetBandWidthX(), 0.0);
  for (int level = 0; level < 3; ++level) EXPECT_GT(grid.GetStep(level), 0.0);
}

TEST(GLGrid, BandWidthInWorldUnits) {
  GL_Grid grid(15, 100);
  grid.SetClientSize(200, 100);
  grid.SetWorldWindow(-10, 10, -5, 5, -1, 1);
  grid.ComputeLevels();
  grid.SetBandWidth(20);
  // 20 pixels x 20 world units / 200 pixels = 2; in y, 20 x 10 / 100 = 2.
  EXPECT_DOUBLE_EQ(grid.GetBandWidthX(), 2.0);
  EXPECT_DOUBLE_EQ(grid.GetBandWidthY(), 2.0);
  // Changing the band width after ComputeLevels marks the levels as out of date, so they have to
  // be computed again.
  EXPECT_FALSE(grid.AreLevelsReady());
}

TEST(GLGridBox, SetBoxMakesACubeAroundTheCentre) {
  GL_GridBox box;
  EXPECT_FALSE(box.IsValid());
  // The cube has side 17, which is 1.7 times the longest side of 10. It reaches 8.5 each way from
  // the centre (5, 1, 1), so x runs from -3.5 to 13.5 and y and z from -7.5 to 9.5.
  box.SetBox(GP_Point<double>(0, 0, 0), GP_Point<double>(10, 2, 2));
  EXPECT_TRUE(box.GetMinimum().IsEqual(GP_Point<double>(-3.5, -7.5, -7.5)));
  EXPECT_TRUE(box.GetMaximum().IsEqual(GP_Point<double>(13.5, 9.5, 9.5)));
  EXPECT_FALSE(box.IsValid()) << "not shown yet";
  box.SetShown(true);
  EXPECT_TRUE(box.IsValid());
  EXPECT_TRUE(box.GetCentre().IsEqual(GP_Point<double>(5, 1, 1)));
  // 0.1 x 17 = 1.7 -> ceil(log10(1.7)) = 1.
  EXPECT_EQ(box.GetDecadeExponent(), 1.0);
  // The minimum comes first, then the maximum, each as x, x, y, y, z, z.
  const double expected[12] = {-3.5, -3.5, -7.5, -7.5, -7.5, -7.5, 13.5, 13.5, 9.5, 9.5, 9.5, 9.5};
  for (int i = 0; i < 12; ++i) EXPECT_DOUBLE_EQ(box.GetBoxValues()[i], expected[i]) << i;
  box.SetShown(false);
  EXPECT_FALSE(box.IsValid());
}

TEST(GLCrossSection, InterpolatesPointNormalAndEnabledState) {
  const GL_CrossSection on(true, GP_Point<double>(0, 0, 0), GP_UnitVector<double>(0, 0, 1));
  const GL_CrossSection off(false, GP_Point<double>(10, 0, 0), GP_UnitVector<double>(1, 0, 0));
  // Switching is not symmetric. Going from on to off, the result is disabled already at t = 0;
  // going from off to on, it becomes enabled only once t is above 0.5.
  struct Case {
    const GL_CrossSection* from;
    const GL_CrossSection* to;
    double t;
    bool enabled;
  } cases[] = {
      {&on, &off, 0.0, false}, {&on, &off, 0.9, false},  {&off, &on, 0.5, false},
      {&off, &on, 0.51, true}, {&on, &on, 0.2, true},    {&off, &off, 0.8, false},
  };
  for (const Case& c : cases) {
    GL_CrossSection result;
    result.Interpolate(c.t, *c.from, *c.to);
    EXPECT_EQ(result.IsEnabled(), c.enabled) << c.t;
  }
  GL_CrossSection half;
  half.Interpolate(0.5, on, off);
  EXPECT_TRUE(half.GetPoint().IsEqual(GP_Point<double>(5, 0, 0)));
  EXPECT_TRUE(half.GetNormal() == GP_UnitVector<double>(1, 0, 1));
}

TEST(GLCrossSection, OppositeNormalsNeverGiveAZeroNormal) {
  const GL_CrossSection a(true, GP_Point<double>(), GP_UnitVector<double>(0, 0, 1));
  const GL_CrossSection b(true, GP_Point<double>(), GP_UnitVector<double>(0, 0, -1));
  GL_CrossSection half;
  half.Interpolate(0.5, a, b);
  // Halfway between opposite normals the plain mix is (0, 0, 0), which cannot be normalised. Only
  // the unit length is checked; the direction is left open.
  EXPECT_NEAR(half.GetNormal().Length(), 1.0, 1e-12);
}

}  // namespace
