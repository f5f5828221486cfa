// The small geometry the interactive widgets rest on, over the utility
// library's points, vectors and transforms (doubles): the vector
// comparisons, the closest point of a line, the ray-plane intersection,
// the bisector and the frame's transforms. Each refuses what would give a
// NaN: a zero vector has no bisector and a ray along the plane no hit.
//
//   GP_Point<double> hit;
//   if (OX_RayPlane(planePoint, normal, ray.point, ray.direction, hit)) ...
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include "utility/gp_frame.h"
#include "utility/gp_point.h"
#include "utility/gp_transform.h"
#include "utility/gp_unit_vector.h"
#include "utility/gp_vector.h"

// Every component within 1e-6.
inline bool OX_SameVector(const GP_Vector<double>& a, const GP_Vector<double>& b) {
  return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6 && std::fabs(a.z - b.z) < 1e-6;
}

// Parallel or opposite within 1e-8 radian (after making both unit).
inline bool OX_AreParallel(const GP_Vector<double>& a, const GP_Vector<double>& b) {
  const double dot = a.Normalized().Dot(b.Normalized());
  if (std::fabs(dot) >= 1.0) return true;
  const double angle = std::acos(std::clamp(dot, -1.0, 1.0));
  return angle <= 1e-8 || (std::acos(-1.0) - angle) <= 1e-8;
}

// A vector that can be made unit: finite and not zero.
inline bool OX_Usable(const GP_Vector<double>& v) {
  const double length = v.Length();
  return std::isfinite(length) && length > 0.0;
}

inline bool OX_Finite(const GP_Point<double>& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// unit(a x b); none when a and b are parallel or one is zero.
inline std::optional<GP_UnitVector<double>> OX_UnitCross(const GP_Vector<double>& a, const GP_Vector<double>& b) {
  const GP_Vector<double> c = a.Cross(b);
  if (!OX_Usable(c)) return std::nullopt;
  return GP_UnitVector<double>(c);
}

// unit(a + b); none for opposite directions (an exact half turn).
inline std::optional<GP_UnitVector<double>> OX_Bisector(const GP_Vector<double>& a, const GP_Vector<double>& b) {
  const GP_Vector<double> sum = a.Normalized() + b.Normalized();
  if (!OX_Usable(sum) || sum.Length() < 1e-12) return std::nullopt;
  return GP_UnitVector<double>(sum);
}

// The point of the line (p0, d) closest to q; p0 itself for a zero d.
inline GP_Point<double> OX_ClosestOnLine(const GP_Point<double>& p0, const GP_Vector<double>& d,
                                         const GP_Point<double>& q) {
  const double dd = d.Dot(d);
  if (!(dd > 0.0) || !std::isfinite(dd)) return p0;
  const double t = -((p0 - q).Dot(d)) / dd;
  return p0 + d * t;
}

// The ray (o, d) meets the plane (p, n): none when |d . n| < 1e-6.
inline bool OX_RayPlane(const GP_Point<double>& p, const GP_Vector<double>& n, const GP_Point<double>& o,
                        const GP_Vector<double>& d, GP_Point<double>& hit) {
  const double dn = d.Dot(n);
  if (!(std::fabs(dn) >= 1e-6)) return false;
  hit = o + d * ((p - o).Dot(n) / dn);
  return OX_Finite(hit);
}

// The components of a world direction in a frame.
inline GP_Vector<double> OX_InFrame(const GP_Frame<double>& frame, const GP_Vector<double>& v) {
  return {v.Dot(frame.xAxis), v.Dot(frame.yAxis), v.Dot(frame.zAxis)};
}

// Rotation by `angle` radians about the axis through `centre`.
inline GP_Transform<double> OX_RotationAbout(const GP_Point<double>& centre, const GP_Vector<double>& axis,
                                             double angle) {
  GP_Transform<double> step = GP_Transform<double>::Translation(-centre.AsVector());
  step.Compose(GP_Transform<double>::Rotation(axis, angle));
  step.Compose(GP_Transform<double>::Translation(centre.AsVector()));
  return step;
}
