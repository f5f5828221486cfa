// Measurement values and label texts: each kind's value from its points,
// the unit tables, the labels exactly as drawn (UTF-16), the calibration,
// invalid areas and circles, and the crossing and direction helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "viewer2d/src/markups/plv_measure_values.h"

namespace plover_test {
namespace {

using Gdiplus::PointF;
using plover::PlvComputeMeasurement;
using plover::PlvFormatMeasureLabel;
using plover::PlvMeasureLabel;

// Checks the measuring functions on their own, with plain points and numbers and no control or
// markup. PlvComputeMeasurement turns points into a raw value, in millimetres for lengths and
// radians for angles, and PlvFormatMeasureLabel turns that value, a unit multiplier and a
// calibration into the drawn text. Lengths are divided by the multiplier and angles are multiplied
// by it, so the two conversions cannot be swapped. The last test covers the lookups between unit
// ids and multipliers, and the geometry helpers.
constexpr double kDeg = plover::kPlvDegreesPerRadian;

// Fills a label by hand so that a case can pair a value with a unit it would not normally meet.
// Points matter for areas: those cases pass value 0, and the number comes from the points.
std::u16string Label(int kind, double value, double multiplier, int decimals, double calibration = 1,
                     const std::vector<PointF>& points = {}, bool showUnit = true) {
  PlvMeasureLabel l;
  l.kind = kind, l.value = value, l.multiplier = multiplier, l.decimals = decimals;
  l.calibration = calibration, l.showUnit = showUnit;
  return PlvFormatMeasureLabel(l, points);
}

TEST(PlvMeasureValues, LabelsReadInTheDisplayUnit) {
  // The middle point is the corner of the angle, so the arms run to (10, 0) and (0, 10). That
  // gives pi / 2, and the last argument, when true, gives the rest of the turn, 3 pi / 2.
  const std::vector<PointF> right{{10, 0}, {0, 0}, {0, 10}};
  const double quarter = PlvComputeMeasurement(4, right, {}, {}, false).value;
  const double larger = PlvComputeMeasurement(4, right, {}, {}, true).value;
  const std::vector<PointF> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // The same square walked the other way round. Its signed area has the opposite sign, yet the
  // label must read the same.
  const std::vector<PointF> reversed{{0, 10}, {10, 10}, {10, 0}, {0, 0}};
  struct Case {
    std::u16string got, want;
  };
  // Worked numbers: a length of 10 with calibration 2 reads 20, while an area takes the factor
  // squared, 100 * 2 * 2 = 400. In degrees, minutes and seconds the parts are cut, not rounded:
  // 10.9999 degrees leaves 59.994 minutes, then 59.64 seconds, shown as 59'59". The polygon that
  // touches itself at (5, 5) is two triangles of 25 each, so it is still valid.
  const Case cases[] = {
      {Label(0, 25.4, 25.4, 2), u"1.00 in"},
      {Label(0, 25.4, 25.4, 2, 1, {}, false), u"1.00"},
      {Label(0, 1, 0.001, 2), u"1000.00 \u00b5"},
      {Label(0, 1609000, 1609000, 2), u"1.00 miles"},
      {Label(0, 10, 1, 2, 2), u"20.00 mm"},
      {Label(6, 0, 1, 2, 2, square), u"400.00 mm\u00b2"},
      {Label(4, quarter, kDeg, 2, 2), u"90.00\u00b0"},  // no calibration for angles
      {Label(4, quarter, kDeg, 1), u"90.0\u00b0"},
      {Label(4, quarter, 1.0, 3), u"1.571 rad"},
      {Label(4, quarter, plover::kPlvGradsPerRadian, 0), u"100 grads"},
      {Label(4, quarter, plover::kPlvDmsMarker, 2), u"90\u00b00'0\" "},
      {Label(4, quarter, plover::kPlvDmsMarker, 2, 1, {}, false), u"90\u00b00'0\" "},
      {Label(4, 10.9999 / kDeg, plover::kPlvDmsMarker, 2), u"10\u00b059'59\" "},
      {Label(4, larger, kDeg, 2), u"270.00\u00b0"},
      {Label(6, 0, 1, 2, 1, square), u"100.00 mm\u00b2"},
      {Label(6, 0, 1, 2, 1, reversed), u"100.00 mm\u00b2"},
      {Label(6, 0, 1, 2, 1, {{0, 0}, {10, 10}, {10, 0}, {0, 10}}), u"INVALID"},                  // a bow tie
      {Label(6, 0, 1, 0, 1, {{0, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}, {5, 5}}), u"50 mm\u00b2"},  // touching
      {Label(0, kDeg, kDeg, 2), u"1.00 mm"},  // an angle unit left on a length: "mm"
      {Label(0, 1, 1, 1000), u"1.0000000000 mm"},  // decimals kept to 10
      {Label(0, 1e300, 1, 10), u"INVALID"},        // longer than a label
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(PlvMeasureValues, ValuesOfEveryKind) {
  EXPECT_FLOAT_EQ(PlvComputeMeasurement(0, {}, {0, 0}, {3, 4}, false).value, 5);
  // Kinds 1 and 2 measure along one axis and drop the sign: |3 - 7| = 4 across and |4 - 9| = 5
  // down.
  EXPECT_FLOAT_EQ(PlvComputeMeasurement(1, {}, {7, 0}, {3, 4}, false).value, 4);
  EXPECT_FLOAT_EQ(PlvComputeMeasurement(2, {}, {7, 9}, {3, 4}, false).value, 5);
  const plover::PlvMeasureResult circle = PlvComputeMeasurement(3, {{0, 0}, {10, 0}, {5, 5}}, {}, {}, false);
  ASSERT_TRUE(circle.circle);
  // The circle through these points has its centre at (5, 0) and radius 5. The value is the
  // diameter, 10, and the label shows 5.00 when measureRadius is set.
  EXPECT_NEAR(circle.value, 10, 1e-9);
  EXPECT_FLOAT_EQ(circle.centre.X, 5);
  PlvMeasureLabel radius;
  radius.kind = 3, radius.value = circle.value, radius.radius = circle.radius, radius.measureRadius = true;
  EXPECT_EQ(PlvFormatMeasureLabel(radius, {}), u"5.00 mm");
  // Three points on a line: no circle.
  const plover::PlvMeasureResult line = PlvComputeMeasurement(3, {{0, 0}, {5, 0}, {10, 0}}, {}, {}, false);
  EXPECT_FALSE(line.circle);
  EXPECT_EQ(line.value, 0);
  // The value and radius still hold the good circle's numbers, so the flag alone must turn the
  // text to INVALID.
  radius.circle = false;
  EXPECT_EQ(PlvFormatMeasureLabel(radius, {}), u"INVALID");
  // Two lines meeting at (0, 0) at right angles, and two parallel ones.
  const plover::PlvMeasureResult cross = PlvComputeMeasurement(5, {{10, 0}, {20, 0}, {0, 5}, {0, 15}}, {}, {}, false);
  // Neither segment reaches (0, 0): the lines are extended to find where they meet.
  EXPECT_NEAR(cross.value, 3.14159265 / 2, 1e-6);
  EXPECT_NEAR(cross.intersection.X, 0, 1e-5f);
  const plover::PlvMeasureResult parallel = PlvComputeMeasurement(5, {{0, 0}, {10, 0}, {0, 5}, {10, 5}}, {}, {}, false);
  EXPECT_NEAR(parallel.value, 3.14159265, 1e-6);
  // Parallel lines have no crossing, so the point reported lies midway between them, between y 0
  // and y 5.
  EXPECT_FLOAT_EQ(parallel.intersection.Y, 2.5f);
  // Arms in one direction: a dot product a hair over 1 still gives 0.
  const double straight = PlvComputeMeasurement(4, {{3.3f, 3.3f}, {0, 0}, {7.1f, 7.1f}}, {}, {}, false).value;
  // An arc cosine of anything above 1 is not a number, which would fail here before the closeness
  // check.
  EXPECT_TRUE(std::isfinite(straight));
  EXPECT_NEAR(straight, 0, 1e-3);
  // The shoelace keeps its sign; a bow tie still has a value.
  EXPECT_FLOAT_EQ(PlvComputeMeasurement(6, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {}, {}, false).value, -100);
  EXPECT_EQ(PlvComputeMeasurement(6, {{0, 0}, {0, 10}}, {}, {}, false).value, 0);
}

TEST(PlvMeasureValues, UnitTablesAndHelpers) {
  double m = 0;
  EXPECT_TRUE(plover::PlvLengthUnitMultiplier(14, &m));
  EXPECT_EQ(m, 1609000.0);
  EXPECT_FALSE(plover::PlvLengthUnitMultiplier(5, &m));
  // A failed lookup leaves the caller's value alone, so m still holds the multiplier of unit 14.
  EXPECT_EQ(m, 1609000.0);
  EXPECT_TRUE(plover::PlvAngleUnitMultiplier(3, &m));
  EXPECT_EQ(plover::PlvAngleUnitId(m), 3);
  EXPECT_EQ(plover::PlvAngleUnitId(plover::kPlvDmsMarker), 2);
  // A multiplier that is in no table falls back to a default id: 0 for angles here, and 1 for
  // lengths, as 7 shows below.
  EXPECT_EQ(plover::PlvAngleUnitId(25.4), 0);
  EXPECT_EQ(plover::PlvLengthUnitId(25.4), 12);
  EXPECT_EQ(plover::PlvLengthUnitId(7), 1);
  EXPECT_EQ(std::u16string(plover::PlvMeasureUnitSuffix(0.0000254)), u"\u00b5-in");

  PointF at{};
  EXPECT_TRUE(plover::PlvSegmentsCross({0, 0}, {10, 10}, {0, 10}, {10, 0}, &at));
  EXPECT_FLOAT_EQ(at.X, 5);
  EXPECT_FALSE(plover::PlvSegmentsCross({0, 0}, {10, 0}, {0, 5}, {10, 5}));   // parallel
  EXPECT_FALSE(plover::PlvSegmentsCross({0, 0}, {5, 5}, {5, 5}, {10, 0}));    // touching only
  // The offset is (3, 4) with length 5, so X is 3 / 5 = 0.6.
  const PointF unit = plover::PlvUnitDirection({1, 1}, {4, 5});
  EXPECT_FLOAT_EQ(unit.X, 0.6f);
  const PointF tiny = plover::PlvUnitDirection({1, 1}, {1.001f, 1});
  // The offset comes back as it is, about 0.001, where a normalised one would be 1.
  EXPECT_NEAR(tiny.X, 0.001f, 1e-6f);  // too short to normalise
}

}  // namespace
}  // namespace plover_test
