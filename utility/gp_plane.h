// Plane a·x + b·y + c·z + d = 0 (double precision in the suite), built from
// a normal (kept as given, not normalised) and a point on the plane.
//
// Intersect meets the line through q with direction v: false (result
// unchanged) when |n · v| < 0.0025, q itself when q lies on the plane
// (|n · q + d| < 0.0025), else q - t·v with t = (n · q + d) / (n · v).
#pragma once

#include <cmath>

#include "utility/gp_point.h"

template <class T>
class GP_Plane {
 public:
  static constexpr T kTolerance = static_cast<T>(0.0025);

  GP_Plane() = default;
  GP_Plane(T a_, T b_, T c_, T d_) : a(a_), b(b_), c(c_), d(d_) {}
  GP_Plane(const GP_Vector<T>& normal, const GP_Point<T>& point)
      : a(normal.x), b(normal.y), c(normal.z), d(-normal.Dot(point)) {}
  virtual ~GP_Plane() = default;

  GP_Vector<T> Normal() const { return {a, b, c}; }
  // a·x + b·y + c·z + d: the distance times |n|, signed.
  T Evaluate(const GP_Point<T>& p) const { return a * p.x + b * p.y + c * p.z + d; }

  bool Intersect(const GP_Point<T>& q, const GP_Vector<T>& v, GP_Point<T>& result) const {
    const T nv = Normal().Dot(v);
    if (std::fabs(nv) < kTolerance) return false;
    const T offset = Evaluate(q);
    result = std::fabs(offset) < kTolerance ? q : q - v * (offset / nv);
    return true;
  }

  T a = 0;
  T b = 0;
  T c = 0;
  T d = 0;
};
