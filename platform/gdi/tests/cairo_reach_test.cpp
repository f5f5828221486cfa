/*
 * Runs a table of polygons through CutToCairoReach and checks each result by corner count, area
 * and bounds, so a case need not fix which corner the cut starts from or its winding.
 */
#include "platform/gdi/cairo_reach.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Shoelace sum over the flat x, y pairs, wrapping from the last corner to the first; the sign
// depends on winding, hence fabs. No corners give 0.
double AreaOf(const ks::gdi::ReachPolygon& p) {
  double twice = 0;
  for (size_t k = 0; k < p.corners; ++k) {
    const size_t next = (k + 1) % p.corners;
    twice += p.xy[2 * k] * p.xy[2 * next + 1] - p.xy[2 * next] * p.xy[2 * k + 1];
  }
  return std::fabs(twice) / 2;
}

TEST(CairoReach, APolygonIsCutToTheSquareOfReach) {
  constexpr double R = ks::gdi::kCairoReach, kFar = 1e15;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* name;
    std::vector<double> corners;
    size_t cutCorners;
    // For the diamond, side x + y = 1.5R meets the square at (R, 0.5R) and (0.5R, R), so each lost
    // triangle has area 0.125 R * R.
    double area;
  } cases[] = {
      {"within reach", {0, 0, 100, 0, 100, 50, 0, 50}, 4, 5000},
      {"reaching far out on one side", {0, 0, kFar, 0, kFar, 10, 0, 10}, 4, R * 10},
      {"covering the whole square", {-kFar, -kFar, kFar, -kFar, kFar, kFar, -kFar, kFar}, 4, 4 * R * R},
      // A diamond about the origin whose corners lie past every side: each
      // side cuts one corner off, leaving an octagon.
      {"a diamond past every side", {1.5 * R, 0, 0, 1.5 * R, -1.5 * R, 0, 0, -1.5 * R}, 8, 4 * R * R - 4 * 0.125 * R * R},
      {"all past one side", {R + 1, 0, kFar, 0, kFar, 10, R + 1, 10}, 0, 0},
      {"a corner not finite", {0, 0, nan, 0, 100, 50, 0, 50}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ks::gdi::ReachPolygon cut = ks::gdi::CutToCairoReach(c.corners);
    EXPECT_EQ(cut.corners, c.cutCorners);
    EXPECT_EQ(cut.Empty(), c.cutCorners == 0);
    // Relative tolerance for large areas, absolute 1e-9 for empty results.
    EXPECT_NEAR(AreaOf(cut), c.area, 1e-9 * std::max(1.0, c.area));
    // No tolerance here: a coordinate rounded even slightly past R fails.
    for (size_t k = 0; k < 2 * cut.corners; ++k) EXPECT_LE(std::fabs(cut.xy[k]), R);
  }
}

}  // namespace
