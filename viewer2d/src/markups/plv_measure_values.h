// What a measurement markup measures and how its label reads: the value of
// each kind from its points (page millimetres), the length and angle unit
// tables, the label text in the display unit (with the measured drawing's
// calibration) and the geometry helpers the measurement's drawing and hit
// test share (unit directions, proper segment crossings).
//
//   plover::PlvMeasureResult r = plover::PlvComputeMeasurement(plover::PlvMeasureDistance, points, p1, p2, false);
//   plover::PlvMeasureLabel label{.kind = 0, .value = r.value, .multiplier = 25.4, .decimals = 2};
//   std::u16string text = plover::PlvFormatMeasureLabel(label, points);   // "1.00 in"
//
// Kinds: 0 distance, 1 horizontal, 2 vertical, 3 diameter, 4 angle at the
// second point, 5 angle between two lines, 6 polygon area. Values are page
// units: millimetres, square millimetres or radians.
#pragma once

#include <string>
#include <vector>

#include "platform/gdiplus/metafile.h"

namespace plover {

enum PlvMeasureKind : int {
  PlvMeasureDistance = 0,
  PlvMeasureDistanceX = 1,
  PlvMeasureDistanceY = 2,
  PlvMeasureDiameter = 3,
  PlvMeasureAngle = 4,
  PlvMeasureAngle4Pt = 5,
  PlvMeasureArea = 6,
};

inline constexpr double kPlvDegreesPerRadian = 57.29577951308232;
inline constexpr double kPlvGradsPerRadian = 63.66197723675814;
// The angle "multiplier" that stands for degrees, minutes and seconds.
inline constexpr double kPlvDmsMarker = 10.0;
// The longest label a caller's buffer takes.
inline constexpr size_t kPlvMaxLabel = 254;
inline constexpr int kPlvMaxDecimals = 10;

struct PlvMeasureResult {
  double value = 0;
  // Diameter: the circle through the three points (none for collinear
  // points: `circle` false, value 0).
  bool circle = false;
  double radius = 0;
  Gdiplus::PointF centre{0, 0};
  // Angle between two lines: where they meet (parallel lines: the middle of
  // their near points).
  Gdiplus::PointF intersection{0, 0};
};

// The value of `kind`: p1 and p2 are the two draw points of the length
// kinds, `points` the construction points of the others.
PlvMeasureResult PlvComputeMeasurement(int kind, const std::vector<Gdiplus::PointF>& points, Gdiplus::PointF p1,
                                       Gdiplus::PointF p2, bool largerAngle);

// Unit tables by the control's unit ids; false for an id not listed.
bool PlvLengthUnitMultiplier(int id, double* multiplier);
bool PlvAngleUnitMultiplier(int id, double* multiplier);
// The id of a multiplier, compared exactly (1 for mm, 0 for degrees when
// none matches).
int PlvLengthUnitId(double multiplier);
int PlvAngleUnitId(double multiplier);
// "mm", "in", "µ", ...; "mm" for a multiplier not listed.
const char16_t* PlvMeasureUnitSuffix(double multiplier);

struct PlvMeasureLabel {
  int kind = 0;
  double value = 0;
  bool circle = true;
  double radius = 0;
  double multiplier = 1.0;
  int decimals = 2;
  bool showUnit = true;
  bool measureRadius = false;
  // The measured drawing's calibration factor (1 without a drawing).
  double calibration = 1.0;
};

// The label text. Decimals are brought into 0..10; a self-intersecting
// area, a diameter without a circle and a number that does not fit the
// label read "INVALID".
std::u16string PlvFormatMeasureLabel(const PlvMeasureLabel& label, const std::vector<Gdiplus::PointF>& points);

// The unit vector from `from` to `to`; a difference shorter than about
// 0.003 is returned as it is.
Gdiplus::PointF PlvUnitDirection(Gdiplus::PointF from, Gdiplus::PointF to);
// True when the segments AB and CD cross properly (strictly inside both);
// *at gets the crossing point. Parallel segments never cross.
bool PlvSegmentsCross(Gdiplus::PointF a, Gdiplus::PointF b, Gdiplus::PointF c, Gdiplus::PointF d,
                      Gdiplus::PointF* at = nullptr);
// No two edges that are not neighbours cross (touching is allowed).
bool PlvIsSimplePolygon(const std::vector<Gdiplus::PointF>& points);

}  // namespace plover
