// Position in 3D (homogeneous w = 1), double precision in the suite
// (GP_Point<double>).
//
// The difference of two points is a GP_Vector; a point plus or minus a
// vector is a point (w stays 1). Middle gives the point halfway between two.
#pragma once

#include "utility/gp_vector.h"

template <class T>
class GP_Point : public GP_3Dimensional<T> {
 public:
  GP_Point() : GP_3Dimensional<T>(0, 0, 0, 1) {}
  GP_Point(T x_, T y_, T z_) : GP_3Dimensional<T>(x_, y_, z_, 1) {}

  GP_Vector<T> operator-(const GP_Point& o) const { return {this->x - o.x, this->y - o.y, this->z - o.z}; }
  GP_Point operator+(const GP_Vector<T>& v) const { return {this->x + v.x, this->y + v.y, this->z + v.z}; }
  GP_Point operator-(const GP_Vector<T>& v) const { return {this->x - v.x, this->y - v.y, this->z - v.z}; }
  GP_Point& operator+=(const GP_Vector<T>& v) { return *this = *this + v; }
  GP_Point& operator-=(const GP_Vector<T>& v) { return *this = *this - v; }

  // The vector from the origin to this point.
  GP_Vector<T> AsVector() const { return {this->x, this->y, this->z}; }

  static GP_Point Middle(const GP_Point& a, const GP_Point& b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
  }
};
