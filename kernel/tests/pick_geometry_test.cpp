// The shared pick tests and float helpers at their thresholds.
#include <gtest/gtest.h>

#include "kernel/src/edges/vantre_straight_run.h"
#include "kernel/src/picking/vantre_pick_geometry.h"
#include "kernel/src/picking/vantre_screen_pick.h"
#include "kernel/src/sections/vantre_float4.h"

namespace {

// Calls the pick helpers directly, with no scene or mesh, and pins their results at the limits,
// often as an input that just passes beside one that just fails. The segment and screen picks
// mostly use this identity matrix, so a point's screen x and y equal its own x and y and the
// distances can be read straight off the arguments. The tests share no other state and can run in
// any order.
constexpr double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

VantreVector PickPoint(float x, float y, float z) { return VantreVector::Point(x, y, z); }

TEST(PickGeometry, AnglesAreExactAtTheClamps) {
  EXPECT_EQ(vantre::AngleBetween(PickPoint(1, 0, 0), PickPoint(1, 0, 0)), 0.0f);
  EXPECT_EQ(vantre::AngleBetween(PickPoint(1, 0, 0), PickPoint(-1, 0, 0)), 180.0f);
  // A full reversal is 180 degrees for AngleBetween but 179 for TurnAngle, so one cannot stand in
  // for the other.
  EXPECT_EQ(vantre::TurnAngle(PickPoint(1, 0, 0), PickPoint(-1, 0, 0)), 179.0f);
  EXPECT_NEAR(vantre::AngleBetween(PickPoint(1, 0, 0), PickPoint(0, 1, 0)), 90.0f, 1e-5);
}

// The segment is one unit long and starts at 0, so px equals the parameter t along it.
TEST(PickGeometry, SegmentTestEndsJustPastTheEnd) {
  VantreVector hit;
  // Segment (0,0)-(1,0) on screen; a pick on the line at t.
  struct Case {
    float px;
    bool hits;
  } cases[] = {{0.5f, true}, {1.0000005f, true}, {1.00001f, false}, {-0.0001f, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(vantre::SegmentPickTest(PickPoint(0, 0, 0), PickPoint(1, 0, 0), kIdentity, c.px, 0.0f, 9.0f, hit), c.hits) << c.px;
  }
  // 9 / scale is the distance limit, strict.
  EXPECT_TRUE(vantre::SegmentPickTest(PickPoint(0, 0, 0), PickPoint(1, 0, 0), kIdentity, 0.5f, 0.99f, 9.0f, hit));
  // With scale 9 the limit is 9 / 9 = 1: a pick 0.99 off the line hits, one exactly 1 off misses.
  EXPECT_FALSE(vantre::SegmentPickTest(PickPoint(0, 0, 0), PickPoint(1, 0, 0), kIdentity, 0.5f, 1.0f, 9.0f, hit));
  // A segment seen end-on projects to one point: never a hit.
  EXPECT_FALSE(vantre::SegmentPickTest(PickPoint(0, 0, 0), PickPoint(0, 0, 1), kIdentity, 0.0f, 0.0f, 9.0f, hit));
}

TEST(PickGeometry, LineAlongXTestsOnlyTheXFaces) {
  VantreBBox box;
  box.AddPoint(0, 0, 0);
  box.AddPoint(1, 1, 1);
  // The line passes 0.00005 outside the box in y and still hits, while 0.001 outside misses, so
  // the box test has a small slack.
  EXPECT_TRUE(vantre::LineHitsBox(PickPoint(-5, 1.00005f, 0.5f), PickPoint(1, 0, 0), box));
  EXPECT_FALSE(vantre::LineHitsBox(PickPoint(-5, 1.001f, 0.5f), PickPoint(1, 0, 0), box));
  // The whole line counts: the box behind the origin is crossed too.
  EXPECT_TRUE(vantre::LineHitsBox(PickPoint(5, 0.5f, 0.5f), PickPoint(1, 0, 0), box));
  EXPECT_FALSE(vantre::LineHitsBox(PickPoint(5, 0.5f, 0.5f), PickPoint(1, 0, 0), VantreBBox()));
}

TEST(ScreenPick, StrictToleranceAndFirstOfEqualsStays) {
  VantreScreenPick pick(kIdentity, 0.0f, 0.0f, 9.0f, PickPoint(0, 0, 10));
  EXPECT_FALSE(pick.UnderPick(PickPoint(1.0f, 0, 0)));  // tolerance 1, strict
  EXPECT_TRUE(pick.UnderPick(PickPoint(0.99f, 0, 0)));
  EXPECT_TRUE(pick.Offer(PickPoint(0.5f, 0, 0)));
  EXPECT_FALSE(pick.Offer(PickPoint(-0.5f, 0, 0)));  // equally near: the first stays
  // The accepted offers both lie 0.5 from the pick on screen, so depth decides: z = 1 is closer
  // than z = 0 to the point (0, 0, 10) given at construction.
  EXPECT_TRUE(pick.Offer(PickPoint(0.5f, 0, 1)));    // strictly nearer
  EXPECT_EQ(pick.best().z, 1.0f);
  // w = 0 gives no screen point.
  const double flat[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
  EXPECT_FALSE(VantreScreenPick(flat, 0, 0, 0.0f, PickPoint(0, 0, 0)).UnderPick(PickPoint(0, 0, 0)));
}

TEST(Float4, HelpersAtTheirEdgeCases) {
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const VantreVector4 p = vantre::TransformHomogeneous(identity, PickPoint(1, 2, 3));
  EXPECT_EQ(p.x, 1.0f);
  EXPECT_EQ(p.z, 3.0f);
  EXPECT_EQ(p.w, 1.0f);
  VantreVector zero = PickPoint(0, 0, 0);
  vantre::NormalizeIfNonZero(zero);
  // Dividing by the zero length would give NaN, which compares unequal to everything and would
  // fail here.
  EXPECT_EQ(zero.x, 0.0f);
  const VantreTriangle4 tri(VantreVector4(0, 0, 1, 0), PickPoint(1, 0, 0), PickPoint(0, 1, 0), PickPoint(0, 0, 1));
  EXPECT_EQ(tri.kind(), 2);
  float f[16];
  vantre::TriangleFrame(tri, f);
  EXPECT_EQ(f[12], 0.0f);
  EXPECT_EQ(f[13], 0.0f);
  EXPECT_EQ(f[14], -1.0f);
  EXPECT_EQ(f[15], 1.0f);
  float product[16];
  vantre::MultiplyFloat4x4(f, identity, product);
  EXPECT_EQ(product[14], -1.0f);
}

TEST(StraightRun, RunsAreMeasuredAgainstThePickedSegment) {
  const std::vector<VantreVector> straight = {PickPoint(0, 0, 0), PickPoint(1, 0, 0), PickPoint(2, 0, 0)};
  const std::vector<VantreVector> ell = {PickPoint(0, 0, 0), PickPoint(1, 0, 0), PickPoint(1, 1, 0)};
  const std::vector<VantreVector> shortTurn = {PickPoint(0, 0, 0), PickPoint(1, 0, 0), PickPoint(1, 0.1f, 0)};
  // Both start at 9, an index none of these three-point lines has, so an output left unset would
  // show.
  size_t first = 9, last = 9;
  EXPECT_TRUE(vantre::FindStraightRun(straight, 1, first, last, false));
  EXPECT_EQ(first, 0u);
  EXPECT_EQ(last, 2u);
  EXPECT_FALSE(vantre::FindStraightRun(ell, 0, first, last, false));
  EXPECT_TRUE(vantre::FindStraightRun(shortTurn, 0, first, last, false));  // a short deviation marks it found
  EXPECT_EQ(last, 1u);
  // With the 0.1 long segment picked, the unit-long one is the deviation, and that is too long to
  // pass over.
  EXPECT_FALSE(vantre::FindStraightRun(shortTurn, 1, first, last, false));
}

}  // namespace
