// The geometry of annotations on their planes: the suite's double-precision
// points, vectors and transforms, conversions from the interface records,
// and the pure tests the label cells make (a segment against a plane, a
// point in a triangle, a turn about an axis).
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include "pmi/iks_pmi.h"
#include "utility/gp_point.h"
#include "utility/gp_transform.h"
#include "utility/gp_unit_vector.h"
#include "utility/gp_vector.h"

namespace pmi {

using Point = GP_Point<double>;
using Vector = GP_Vector<double>;
using UnitVector = GP_UnitVector<double>;
using Transform = GP_Transform<double>;

// Radians in a degree, to the nine places annotations have always been
// turned with.
inline constexpr double kRadiansPerDegree = 0.0174532925;

inline Point ToPoint(const _KS_PointStruct& p) { return {p.x, p.y, p.z}; }
inline Vector ToVector(const _KS_PointStruct& p) { return {p.x, p.y, p.z}; }
inline _KS_PointStruct ToStruct(const GP_3Dimensional<double>& p) { return {p.x, p.y, p.z}; }

// The vector divided by its length, or as it is when that length is 0.
inline Vector NormalizedOrZero(const Vector& v) {
  const double length = v.Length();
  return length > 0 ? v / length : v;
}

// The vector turned about the axis (normalised here) by `radians`.
inline Vector Turned(const Vector& v, const Vector& axis, double radians) {
  return Transform::Rotation(axis, radians).TransformVector(v);
}

// The angle between two unit vectors; rounding may take their dot product
// just past ±1, which acos would answer with NaN.
inline double AngleBetween(const Vector& a, const Vector& b) { return std::acos(std::clamp(a.Dot(b), -1.0, 1.0)); }

// Where the segment crosses the plane through `origin` with `normal`: the
// start must lie strictly on the positive side and the end on or below it,
// or the other way round. A segment in the plane, or one only touching it
// from below, is no hit.
inline std::optional<Point> SegmentPlaneIntersection(const Point& start, const Point& end, const Point& origin,
                                                     const Vector& normal) {
  const double d0 = (start - origin).Dot(normal);
  const double d1 = (end - origin).Dot(normal);
  if (d0 > 0 && d1 <= 0) return start + (end - start) * (d0 / (d0 - d1));
  if (d1 > 0 && d0 <= 0) return end + (start - end) * (d1 / (d1 - d0));
  return std::nullopt;
}

// Whether p lies in the triangle abc (edges included, within 1e-6), tested
// in the two coordinates the normal leans least on.
inline bool PointInTriangle(const Point& p, const Point& a, const Point& b, const Point& c, const Vector& normal) {
  const double nx = std::fabs(normal.x), ny = std::fabs(normal.y), nz = std::fabs(normal.z);
  auto uv = [&](const Point& q) -> std::pair<double, double> {
    if (nx >= ny && nx >= nz) return {q.y, q.z};
    if (ny >= nz) return {q.x, q.z};
    return {q.x, q.y};
  };
  const auto [pu, pv] = uv(p);
  const auto [au, av] = uv(a);
  const auto [bu, bv] = uv(b);
  const auto [cu, cv] = uv(c);
  const double den = (cv - av) * (bu - au) - (bv - av) * (cu - au);
  if (std::fabs(den) < 1e-6) return false;
  const double s = ((cv - av) * (pu - au) - (cu - au) * (pv - av)) / den;
  const double t = ((bu - au) * (pv - av) - (bv - av) * (pu - au)) / den;
  return s >= -1e-6 && t >= -1e-6 && s + t <= 1.000001;
}

}  // namespace pmi
