// Straight line through a base point with a unit direction (double
// precision in the suite), built from two points or a point and direction.
//
// Parameter/PointAt give the foot of the perpendicular on the infinite line;
// ClosestPoint treats the line as a ray from its origin (feet behind the
// origin give the origin). IntersectPlane refuses lines at less than about
// 0.14 degrees to the plane.
#pragma once

#include <cmath>

#include "utility/gp_plane.h"

template <class T>
class GP_Line {
 public:
  static constexpr T kPlaneTolerance = static_cast<T>(0.0025);
  static constexpr T kParallelTolerance = static_cast<T>(1e-6);

  GP_Line() = default;
  GP_Line(const GP_Point<T>& from, const GP_Point<T>& to) : origin_(from), direction_(to - from) {}
  GP_Line(const GP_Point<T>& origin, const GP_UnitVector<T>& direction) : origin_(origin), direction_(direction) {}
  virtual ~GP_Line() = default;

  const GP_Point<T>& Origin() const { return origin_; }
  GP_UnitVector<T> Direction() const { return direction_; }

  // t of the foot of the perpendicular from q: -((P - q) · d) / (d · d).
  T Parameter(const GP_Point<T>& q) const {
    const T dd = direction_.Dot(direction_);
    return dd > 0 ? -((origin_ - q).Dot(direction_)) / dd : 0;
  }
  GP_Point<T> PointAt(T t) const { return origin_ + direction_ * t; }

  GP_Point<T> ClosestPoint(const GP_Point<T>& q) const {
    const T t = Parameter(q);
    return t <= 0 ? origin_ : PointAt(t);
  }

  // False (out unchanged) when |n · u| < 0.0025; the origin itself when it
  // lies on the plane; else origin + t u with t = -(d + n · O) / (n · u).
  bool IntersectPlane(const GP_Plane<T>& plane, GP_Point<T>& out) const {
    const GP_Vector<T> n = plane.Normal();
    const T nu = n.Dot(direction_);
    if (std::fabs(nu) < kPlaneTolerance) return false;
    const T offset = n.Dot(origin_) + plane.d;
    out = std::fabs(offset) < kPlaneTolerance ? origin_ : PointAt(-offset / nu);
    return true;
  }

  // Unit directions equal or opposite within 1e-6 per component.
  bool IsParallel(const GP_Line& other) const {
    const GP_UnitVector<T>& a = direction_;
    const GP_UnitVector<T>& b = other.direction_;
    const bool same = std::fabs(a.x - b.x) < kParallelTolerance && std::fabs(a.y - b.y) < kParallelTolerance &&
                      std::fabs(a.z - b.z) < kParallelTolerance;
    const bool opposite = std::fabs(a.x + b.x) < kParallelTolerance && std::fabs(a.y + b.y) < kParallelTolerance &&
                          std::fabs(a.z + b.z) < kParallelTolerance;
    return same || opposite;
  }

 private:
  GP_Point<T> origin_;
  GP_UnitVector<T> direction_;
};
