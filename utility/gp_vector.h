// Direction or displacement in 3D (homogeneous w = 0), double precision in
// the suite (GP_Vector<double>).
//
// Sums, differences and scaling work on x, y, z; Cross gives a new vector,
// CrossInPlace replaces this one (a := a x b). Normalize divides by the
// length only when it is above 0, so a zero vector stays zero.
#pragma once

#include "utility/gp_3dimensional.h"

template <class T>
class GP_Vector : public GP_3Dimensional<T> {
 public:
  GP_Vector() = default;
  GP_Vector(T x_, T y_, T z_) : GP_3Dimensional<T>(x_, y_, z_, 0) {}

  GP_Vector operator+(const GP_Vector& o) const { return {this->x + o.x, this->y + o.y, this->z + o.z}; }
  GP_Vector operator-(const GP_Vector& o) const { return {this->x - o.x, this->y - o.y, this->z - o.z}; }
  GP_Vector operator-() const { return {-this->x, -this->y, -this->z}; }
  GP_Vector operator*(T s) const { return {this->x * s, this->y * s, this->z * s}; }
  GP_Vector operator/(T s) const { return {this->x / s, this->y / s, this->z / s}; }
  friend GP_Vector operator*(T s, const GP_Vector& v) { return v * s; }
  GP_Vector& operator+=(const GP_Vector& o) { return *this = *this + o; }
  GP_Vector& operator-=(const GP_Vector& o) { return *this = *this - o; }
  GP_Vector& operator*=(T s) { return *this = *this * s; }

  GP_Vector Cross(const GP_Vector& b) const {
    return {this->y * b.z - this->z * b.y, this->z * b.x - this->x * b.z, this->x * b.y - this->y * b.x};
  }
  GP_Vector& CrossInPlace(const GP_Vector& b) { return *this = Cross(b); }

  GP_Vector& Normalize() {
    const T length = this->Length();
    if (length > 0) this->x /= length, this->y /= length, this->z /= length;
    return *this;
  }
  GP_Vector Normalized() const { return GP_Vector(*this).Normalize(); }

  // The cross product followed by normalising, in place (a := unit(a x b)).
  GP_Vector& CrossNormalize(const GP_Vector& b) { return CrossInPlace(b).Normalize(); }
};
