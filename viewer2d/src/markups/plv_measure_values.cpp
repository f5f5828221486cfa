/*
 * Measures distances, circles, angles and areas from page points and turns the results into label
 * text. PlvComputeMeasurement picks the formula by kind and answers raw values, with lengths in
 * page units and angles in radians. PlvFormatMeasureLabel later applies calibration and unit, and
 * answers INVALID where no sensible number exists. A unit is known by its multiplier, compared
 * exactly, so the tables for ids and suffixes must hold identical constants. Nothing here keeps
 * state between calls.
 */
#include "viewer2d/src/markups/plv_measure_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace plover {

namespace {

constexpr double kMeasurePi = 3.141592653589793;
constexpr double kMeasureTwoPi = 6.283185307179586;
// Compared with a squared length, so it stands for a length of about 0.003.
constexpr float kMeasureShortSquared = 0.00001f;

struct MeasureUnit {
  int id;
  double multiplier;
};

// The multiplier is the number of millimetres in one unit, so lengths are divided by it: 50.8 mm
// over 25.4 is 2 in. A unit added here needs the same constant in kMeasureSuffixes, or its label
// falls back to "mm".
constexpr MeasureUnit kMeasureLengthUnits[] = {{0, 0.001},     {1, 1.0},     {2, 10.0},  {3, 1000.0},
                                               {4, 1000000.0}, {10, 0.0000254}, {11, 0.0254}, {12, 25.4},
                                               {13, 304.8},    {14, 1609000.0}};
// Angles are multiplied by these factors, unlike lengths. kPlvDmsMarker is no factor but a tag,
// which MeasureAngleText tests before it multiplies.
constexpr MeasureUnit kMeasureAngleUnits[] = {
    {0, kPlvDegreesPerRadian}, {1, 1.0}, {2, kPlvDmsMarker}, {3, kPlvGradsPerRadian}};

struct MeasureSuffix {
  double multiplier;
  const char16_t* text;
};

// The order the suffix is looked up in.
constexpr MeasureSuffix kMeasureSuffixes[] = {
    {1.0, u"mm"},       {25.4, u"in"},        {0.001, u"\u00b5"},   {10.0, u"cm"},   {1000.0, u"m"},
    {1000000.0, u"km"}, {0.0000254, u"\u00b5-in"}, {0.0254, u"mils"}, {304.8, u"ft"}, {1609000.0, u"miles"}};

constexpr char16_t kMeasureInvalid[] = u"INVALID";

// acos of a float dot product, kept in [-1, 1] so that a product a hair
// over 1 gives 0 rather than NaN.
float MeasureAcos(float dot) { return std::acos(std::clamp(dot, -1.0f, 1.0f)); }

// acos answers 0 to pi, the smaller of the two angles between the directions; the larger is the
// rest of the full turn, so 90 degrees becomes 270.
double MeasureAngle(float dot, bool larger) {
  const double a = MeasureAcos(dot);
  return larger ? kMeasureTwoPi - a : a;
}

float MeasureDot(Gdiplus::PointF u, Gdiplus::PointF v) { return u.X * v.X + u.Y * v.Y; }

float MeasureManhattan(Gdiplus::PointF a, Gdiplus::PointF b) { return std::fabs(a.X - b.X) + std::fabs(a.Y - b.Y); }

// Solves for the point equally far from all three. (0,0), (2,0), (0,2) give h = 4, b = 4, a = 8,
// hence the centre (1,1), radius 1.414 and value 2.828. The caller must pass at least three
// points.
PlvMeasureResult MeasureDiameter(const std::vector<Gdiplus::PointF>& p) {
  PlvMeasureResult r;
  const double x0 = p[0].X, y0 = p[0].Y, x1 = p[1].X, y1 = p[1].Y, x2 = p[2].X, y2 = p[2].Y;
  const double e = x1 - x0, g = y1 - y0, k = x2 - x0, m = y2 - y0;
  const double h = (x0 + x1) * e + (y0 + y1) * g;
  const double b = m * (y2 + y0) + (x0 + x2) * k;
  const double a = 2 * (e * (y2 - y1) - g * (x2 - x1));
  // Collinear points: no circle passes through them.
  if (a == 0) return r;
  const double cx = (m * h - g * b) / a, cy = (e * b - h * k) / a;
  // Nearly collinear points can push the centre out of range; such a result leaves before circle
  // is set, like the collinear case.
  if (!std::isfinite(cx) || !std::isfinite(cy)) return r;
  r.circle = true;
  r.centre = {static_cast<float>(cx), static_cast<float>(cy)};
  r.radius = std::sqrt((x0 - cx) * (x0 - cx) + (y0 - cy) * (y0 - cy));
  r.value = 2 * r.radius;
  return r;
}

// Measures the angle between two lines as seen from where they meet, even if the segments stop
// short of it. (1,0)-(3,0) and (0,1)-(0,4) give t = -0.5, the intersection (0,0) and 90 degrees.
PlvMeasureResult MeasureTwoLines(const std::vector<Gdiplus::PointF>& p, bool larger) {
  PlvMeasureResult r;
  const Gdiplus::PointF d{p[1].X - p[0].X, p[1].Y - p[0].Y}, e{p[3].X - p[2].X, p[3].Y - p[2].Y};
  const float denominator = e.Y * d.X - e.X * d.Y;
  Gdiplus::PointF far1 = p[1], near1 = p[0], far2 = p[2], near2 = p[3];
  if (denominator != 0) {
    const float t = ((p[0].Y - p[2].Y) * e.X - (p[0].X - p[2].X) * e.Y) / denominator;
    r.intersection = {p[0].X + t * d.X, p[0].Y + t * d.Y};
    // The end nearer the intersection becomes the near one, so both directions point away from it.
    // Both ends lie on one line through that point, where the Manhattan distance ranks them as the
    // true distance would, without a root.
    if (MeasureManhattan(p[0], r.intersection) > MeasureManhattan(p[1], r.intersection)) std::swap(far1, near1);
    if (MeasureManhattan(p[3], r.intersection) > MeasureManhattan(p[2], r.intersection)) std::swap(far2, near2);
  } else {
    // Parallel lines meet nowhere: the value still comes from their
    // directions, and the leader goes to the middle of the near points.
    r.intersection = {(near1.X + near2.X) / 2, (near1.Y + near2.Y) / 2};
  }
  r.value = MeasureAngle(MeasureDot(PlvUnitDirection(near1, far1), PlvUnitDirection(near2, far2)), larger);
  return r;
}

// The result is signed by the direction in which the outline runs. scale multiplies both
// coordinates and so acts squared on the area: 0.1 turns 100 square millimetres into 1.
double MeasureShoelace(const std::vector<Gdiplus::PointF>& p, double scale) {
  double sum = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    // The modulo joins the last point to the first, so the outline need not repeat its start.
    const Gdiplus::PointF a = p[i], b = p[(i + 1) % p.size()];
    sum += (scale * a.X) * (scale * b.Y) - (scale * a.Y) * (scale * b.X);
  }
  return sum / 2;
}

// n with d decimals, without the locale's say; empty when it does not fit.
std::u16string MeasureNumber(double n, int decimals) {
  char digits[kPlvMaxLabel + 1];
  const std::to_chars_result r = std::to_chars(digits, digits + kPlvMaxLabel, n, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) return {};
  return std::u16string(digits, r.ptr);
}

std::u16string MeasureInteger(long long n) {
  char digits[32];
  const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, n);
  return std::u16string(digits, r.ptr);
}

// Degrees, minutes and seconds, each truncated toward zero.
std::u16string MeasureDms(double radians) {
  // 0.5 radians are 28.6479 degrees: 28, then 0.6479 * 60 = 38.87 gives 38, then 0.87 * 60 = 52.4
  // gives 52.
  const double c = radians / kMeasurePi * 180;
  const double degrees = std::trunc(c);
  const double minutesFull = (c - degrees) * 60;
  const double minutes = std::trunc(minutesFull);
  const double seconds = std::trunc((minutesFull - minutes) * 60);
  return MeasureInteger(static_cast<long long>(degrees)) + u"\u00b0" + MeasureInteger(static_cast<long long>(minutes)) +
         u"'" + MeasureInteger(static_cast<long long>(seconds)) + u"\" ";
}

std::u16string MeasureAngleText(const PlvMeasureLabel& l) {
  // This form returns early, so decimals and showUnit have no effect on it.
  if (l.multiplier == kPlvDmsMarker) return MeasureDms(l.value);
  const double n = l.multiplier * l.value;
  const std::u16string number = MeasureNumber(n, l.decimals);
  // to_chars writes infinity and NaN as words that fit the buffer, so the empty test alone would
  // let them into the label.
  if (number.empty() || !std::isfinite(n)) return kMeasureInvalid;
  if (!l.showUnit) return number;
  if (l.multiplier == kPlvDegreesPerRadian) return number + u"\u00b0";
  if (l.multiplier == 1.0) return number + u" rad";
  if (l.multiplier == kPlvGradsPerRadian) return number + u" grads";
  return {};
}

}  // namespace

Gdiplus::PointF PlvUnitDirection(Gdiplus::PointF from, Gdiplus::PointF to) {
  const Gdiplus::PointF d{to.X - from.X, to.Y - from.Y};
  const float squared = d.X * d.X + d.Y * d.Y;
  // Dividing by a tiny length would blow up rounding noise, or divide by zero. Two equal points
  // give (0,0), whose dot product with any finite direction is 0.
  if (squared < kMeasureShortSquared) return d;
  const float length = std::sqrt(squared);
  return {d.X / length, d.Y / length};
}

// t and s are the positions of the crossing along ab and cd. (0,0)-(2,2) and (0,2)-(2,0) give f =
// -8 and t = s = 0.5, so the point is (1,1).
bool PlvSegmentsCross(Gdiplus::PointF a, Gdiplus::PointF b, Gdiplus::PointF c, Gdiplus::PointF d,
                      Gdiplus::PointF* at) {
  const float bx = d.X - c.X, cy = d.Y - c.Y;
  const float f = cy * (b.X - a.X) - bx * (b.Y - a.Y);
  // f is zero for parallel segments, and also for ones lying on the same line, even where they
  // overlap.
  if (f == 0) return false;
  const float t = (bx * (a.Y - c.Y) - (a.X - c.X) * cy) / f;
  const float s = ((a.Y - c.Y) * (b.X - a.X) - (a.X - c.X) * (b.Y - a.Y)) / f;
  // The bounds are strict, so segments that only touch at an end do not cross. at is written only
  // when the answer is true.
  if (!(t > 0 && t < 1 && s > 0 && s < 1)) return false;
  if (at) *at = {a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y)};
  return true;
}

bool PlvIsSimplePolygon(const std::vector<Gdiplus::PointF>& p) {
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n; ++j) {
      // An edge is not tested against itself or its two neighbours, which share a corner with it.
      // Triangles and anything smaller therefore count as simple.
      if (j == i || j == (i + 1) % n || (j + 1) % n == i) continue;
      if (PlvSegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
    }
  }
  return true;
}

// The three distances use p1 and p2, the other kinds the point list. An unknown kind or too few
// points answers the result as constructed, without an error.
PlvMeasureResult PlvComputeMeasurement(int kind, const std::vector<Gdiplus::PointF>& points, Gdiplus::PointF p1,
                                       Gdiplus::PointF p2, bool largerAngle) {
  PlvMeasureResult r;
  switch (kind) {
    case PlvMeasureDistance: {
      const float dx = p2.X - p1.X, dy = p2.Y - p1.Y;
      r.value = std::sqrt(dx * dx + dy * dy);
      break;
    }
    case PlvMeasureDistanceX:
      r.value = std::fabs(p2.X - p1.X);
      break;
    case PlvMeasureDistanceY:
      r.value = std::fabs(p2.Y - p1.Y);
      break;
    case PlvMeasureDiameter:
      if (points.size() >= 3) r = MeasureDiameter(points);
      break;
    case PlvMeasureAngle:
      // The middle point, points[1], is the corner of the angle.
      if (points.size() >= 3)
        r.value = MeasureAngle(
            MeasureDot(PlvUnitDirection(points[1], points[0]), PlvUnitDirection(points[1], points[2])), largerAngle);
      break;
    case PlvMeasureAngle4Pt:
      if (points.size() >= 4) r = MeasureTwoLines(points, largerAngle);
      break;
    case PlvMeasureArea:
      // The area keeps its sign here; the label takes the absolute value.
      if (points.size() > 2) r.value = MeasureShoelace(points, 1.0);
      break;
    default:
      break;
  }
  return r;
}

// multiplier is written only when the id is found, so a caller's preset survives an unknown id.
bool PlvLengthUnitMultiplier(int id, double* multiplier) {
  for (const MeasureUnit& u : kMeasureLengthUnits)
    if (u.id == id) return *multiplier = u.multiplier, true;
  return false;
}

bool PlvAngleUnitMultiplier(int id, double* multiplier) {
  for (const MeasureUnit& u : kMeasureAngleUnits)
    if (u.id == id) return *multiplier = u.multiplier, true;
  return false;
}

// Exact comparison suits multipliers taken from the table; one computed some other way may miss
// and falls back to 1, the millimetre.
int PlvLengthUnitId(double multiplier) {
  for (const MeasureUnit& u : kMeasureLengthUnits)
    if (u.multiplier == multiplier) return u.id;
  return 1;
}

// Any other multiplier counts as degrees, id 0.
int PlvAngleUnitId(double multiplier) {
  if (multiplier == 1.0) return 1;
  if (multiplier == kPlvGradsPerRadian) return 3;
  if (multiplier == kPlvDmsMarker) return 2;
  return 0;
}

const char16_t* PlvMeasureUnitSuffix(double multiplier) {
  for (const MeasureSuffix& s : kMeasureSuffixes)
    if (s.multiplier == multiplier) return s.text;
  return u"mm";
}

// Works on a copy, so the clamped decimals do not reach the caller's label.
std::u16string PlvFormatMeasureLabel(const PlvMeasureLabel& label, const std::vector<Gdiplus::PointF>& points) {
  PlvMeasureLabel l = label;
  l.decimals = std::clamp(l.decimals, 0, kPlvMaxDecimals);
  if (l.kind == PlvMeasureAngle || l.kind == PlvMeasureAngle4Pt) return MeasureAngleText(l);
  // A length of 50 with calibration 2 in centimetres gives r = 2 / 10 = 0.2 and n = 10. Angles
  // have returned by now, so calibration does not touch them.
  const double r = l.calibration / l.multiplier;
  double n = r * l.value;
  if (l.kind == PlvMeasureDiameter) {
    if (!l.circle) return kMeasureInvalid;
    if (l.measureRadius) n = r * l.radius;
  } else if (l.kind == PlvMeasureArea) {
    // In an outline that crosses itself, lobes running opposite ways cancel out: (0,0), (2,2),
    // (2,0), (0,2) would sum to 0.
    if (!PlvIsSimplePolygon(points)) return kMeasureInvalid;
    // Computed anew from the points instead of n, because the ratio has to enter squared.
    n = std::fabs(MeasureShoelace(points, r));
  }
  const std::u16string number = MeasureNumber(n, l.decimals);
  if (number.empty() || !std::isfinite(n)) return kMeasureInvalid;
  if (!l.showUnit) return number;
  std::u16string text = number + u" " + PlvMeasureUnitSuffix(l.multiplier);
  if (l.kind == PlvMeasureArea) text += u"\u00b2";
  // MeasureNumber limits only the digits, so the length is checked again once the suffix is on.
  return text.size() > kPlvMaxLabel ? std::u16string(kMeasureInvalid) : text;
}

}  // namespace plover
