// Unit direction (homogeneous w = 0), double precision in the suite.
//
// Built from x, y, z or from a vector it normalises itself; a zero input
// stays zero (there is no direction to keep). The default is the x axis
// (1, 0, 0). Two unit vectors compare equal when each component differs by
// less than 1e-6. Arithmetic inherited from GP_Vector gives plain vectors;
// assign the result to a unit vector to make it unit again.
#pragma once

#include <cmath>

#include "utility/gp_vector.h"

template <class T>
class GP_UnitVector : public GP_Vector<T> {
 public:
  static constexpr T kSameTolerance = static_cast<T>(1e-6);

  GP_UnitVector() : GP_Vector<T>(1, 0, 0) {}
  GP_UnitVector(T x_, T y_, T z_) : GP_Vector<T>(x_, y_, z_) { this->Normalize(); }
  GP_UnitVector(const GP_Vector<T>& v) : GP_Vector<T>(v.x, v.y, v.z) { this->Normalize(); }
  GP_UnitVector(const GP_UnitVector&) = default;
  GP_UnitVector& operator=(const GP_UnitVector&) = default;
  GP_UnitVector& operator=(const GP_Vector<T>& v) { return *this = GP_UnitVector(v); }

  void Set(T x_, T y_, T z_) { *this = GP_UnitVector(x_, y_, z_); }

  // unit(a x b).
  static GP_UnitVector UnitCross(const GP_Vector<T>& a, const GP_Vector<T>& b) { return GP_UnitVector(a.Cross(b)); }

  bool operator==(const GP_UnitVector& o) const {
    return std::fabs(this->x - o.x) < kSameTolerance && std::fabs(this->y - o.y) < kSameTolerance &&
           std::fabs(this->z - o.z) < kSameTolerance;
  }
};
