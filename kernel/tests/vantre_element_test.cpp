// Building, bounding and describing polylines and point sets, and the
// element lock word.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kernel/src/math/point_tolerance.h"
#include "kernel/src/parts/scene_point_tolerance.h"
#include "kernel/src/parts/vantre_point_set.h"
#include "kernel/src/parts/vantre_polyline.h"

namespace {

const ks::wstring kKey = u"{AAAAAAAA-0000-0000-0000-000000000000}";

TEST(VantrePolyLineTest, ASingleRunKeepsRepeatedPointsAndTheirStippleCodes) {
  VantrePolyLine line;
  line.Begin();
  line.AddPoint(1, 0, 0);
  line.SetStipple(0x10B);  // low 8 bits
  line.AddPoint(1, 0, 0);
  line.Finish();
  ASSERT_EQ(line.pointCount(), 2u);
  EXPECT_FALSE(line.building());
  EXPECT_EQ(line.points()[0].code, 0);
  EXPECT_EQ(line.points()[1].code, 11);
  EXPECT_EQ(line.GetRecordSize(), 170 + 26);

  // A second run compares with the last point appended.
  line.Begin();
  line.AddPoint(1, 0, 0);
  line.AddPoint(2, 0, 0);
  line.Finish();
  EXPECT_EQ(line.pointCount(), 3u);
}

TEST(VantrePolyLineTest, FewerThanTwoPointsEndWithNone) {
  VantrePolyLine line;
  line.Begin();
  line.AddPoint(1, 2, 3);
  line.Finish();
  EXPECT_EQ(line.pointCount(), 0u);
  EXPECT_TRUE(line.points().empty());
}

TEST(VantrePolyLineTest, ImporterPointsOutsideTheUsableRangeAreIgnored) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float above = std::nextafter(1e25f, inf);
  struct Case {
    float x;
    bool kept;
  } cases[] = {{1e25f, true}, {-1e25f, true}, {above, false}, {1e26f, false}, {nan, false}, {inf, false}};
  for (const Case& c : cases) {
    VantrePolyLine line;
    line.Begin();
    line.AddPoint(0, 0, 0);
    line.AddPoint(c.x, 0, 0);
    line.Finish();
    EXPECT_EQ(line.pointCount(), c.kept ? 2u : 0u) << c.x;
  }
}

TEST(VantrePolyLineTest, FrontEntriesDropAPointEqualToTheCurrentFront) {
  VantrePolyLine line;
  line.Begin();
  line.AddPointFront(VantreVector::Point(1, 0, 0));
  line.AddPointFront(VantreVector::Point(1, 0, 0));
  line.AddPointFront(VantreVector::Point(0, 0, 0));
  line.Finish();
  ASSERT_EQ(line.pointCount(), 2u);
  EXPECT_EQ(line.points()[0].point.x, 0.0f);
  EXPECT_EQ(line.points()[1].point.x, 1.0f);
}

TEST(VantrePolyLineTest, BoxCoversShownLinesOnlyAndCollectingWaitsForTheRun) {
  VantrePolyLine line;
  line.Begin();
  line.AddPoint(0, 0, 0);
  line.AddPoint(1, 2, 3);
  std::vector<VantreVector> collected;
  line.CollectPoints(VantreMatrix(), collected);
  EXPECT_TRUE(collected.empty());
  line.Finish();

  VantreMatrix shift;
  shift.Translate(10, 0, 0);
  const VantreBBox box = line.GetBoundBox(kKey, shift, 0, VantreMatrix());
  ASSERT_FALSE(box.IsEmpty());
  EXPECT_FLOAT_EQ(box.minX, 10.0f);
  EXPECT_FLOAT_EQ(box.maxX, 11.0f);
  EXPECT_FLOAT_EQ(box.maxZ, 3.0f);

  line.CollectPoints(shift, collected);
  ASSERT_EQ(collected.size(), 2u);
  EXPECT_FLOAT_EQ(collected[1].x, 11.0f);

  line.ClearRenderFlags(kKey, 0x200000);  // lines not displayed
  EXPECT_TRUE(line.GetBoundBox(kKey, shift, 0, VantreMatrix()).IsEmpty());
}

TEST(VantrePointSetTest, OnePointIsCompleteWithASmallBox) {
  VantrePointSet cloud;
  cloud.Begin();
  cloud.AddPoint(1, 2, 3);
  cloud.Finish();
  ASSERT_EQ(cloud.pointCount(), 1u);
  const VantreBBox box = cloud.GetBoundBox(kKey, VantreMatrix(), 0, VantreMatrix());
  EXPECT_FLOAT_EQ(box.minX, 1.0f - 1e-5f);
  EXPECT_FLOAT_EQ(box.maxY, 2.0f + 1e-5f);
  EXPECT_FLOAT_EQ(box.minZ, 3.0f - 1e-5f);
  EXPECT_EQ(cloud.GetRecordSize(), 174 + 12);
}

TEST(VantrePointSetTest, BoxNeedsShownPointsAndDrawing) {
  struct Case {
    uint32_t cleared;
    int drawEnabled;
  } cases[] = {{0x400000, 1}, {0x1000, 1}, {0, 0}};
  for (const Case& c : cases) {
    VantrePointSet cloud;
    cloud.Begin();
    cloud.AddPoint(0, 0, 0);
    cloud.AddPoint(1, 1, 1);
    cloud.Finish();
    cloud.ClearRenderFlags(kKey, c.cleared);
    cloud.SetDrawEnabled(c.drawEnabled);
    EXPECT_TRUE(cloud.GetBoundBox(kKey, VantreMatrix(), 0, VantreMatrix()).IsEmpty()) << std::hex << c.cleared;
  }
}

TEST(VantrePointSetTest, DuplicatesCountOnlyAgainstEarlierRunsAndTheToleranceIsRestored) {
  const float before = VantrePointTolerance();
  SetVantreScenePointTolerance(0.5f);
  VantrePointSet cloud;
  cloud.Begin();
  cloud.AddPoint(1, 1, 1);
  cloud.AddPoint(1, 1, 1);
  cloud.Finish();
  EXPECT_EQ(cloud.pointCount(), 2u);

  cloud.Begin();
  cloud.AddPoint(1.2f, 1, 1);  // within the scene tolerance of the last point
  cloud.Finish();
  EXPECT_EQ(cloud.pointCount(), 2u);
  EXPECT_EQ(VantrePointTolerance(), before);
  SetVantreScenePointTolerance(0.0f);
}

TEST(VantreElementLockTest, IsNotRecursiveButTeardownByTheHolderDoesNotWait) {
  VantreElementLock lock;
  ASSERT_TRUE(lock.TryLock());
  EXPECT_FALSE(lock.TryLock());
  lock.LockForTeardown();  // held by this thread: returns at once
  EXPECT_TRUE(lock.IsLocked());
  lock.Unlock();
  EXPECT_FALSE(lock.IsLocked());
  lock.LockForTeardown();  // free: taken
  EXPECT_TRUE(lock.IsLocked());
}

TEST(VantreElementLockTest, AnElementHoldingItsOwnLockCanBeDestroyed) {
  auto* line = new VantrePolyLine;
  line->lock().Lock();  // e.g. opened for building and never finished
  delete line;          // must not wait for itself
}

}  // namespace
