// Homogeneous x, y, z, w value: the common base of the geometry templates.
//
// Points (w = 1) and vectors (w = 0) derive from it; on its own it carries
// the component-wise tests every geometry value needs: tolerant equality,
// the distance over all four components, and the dot product and length of
// the x, y, z part. The components are public so that drawing objects and
// file writers read them directly.
#pragma once

#include <cmath>

template <class T>
class GP_3Dimensional {
 public:
  // Tolerance of IsEqual.
  static constexpr T kEqualTolerance = static_cast<T>(1e-8);

  GP_3Dimensional() = default;
  GP_3Dimensional(T x_, T y_, T z_, T w_) : x(x_), y(y_), z(z_), w(w_) {}
  GP_3Dimensional(const GP_3Dimensional&) = default;
  GP_3Dimensional& operator=(const GP_3Dimensional&) = default;
  virtual ~GP_3Dimensional() = default;

  void Set(T x_, T y_, T z_) { x = x_, y = y_, z = z_; }

  // True when every component of this value lies in the closed interval
  // [other - 1e-8, other + 1e-8]; w takes part, so a point never equals a
  // direction with the same x, y and z.
  bool IsEqual(const GP_3Dimensional& other) const {
    return Within(x, other.x) && Within(y, other.y) && Within(z, other.z) && Within(w, other.w);
  }

  // Euclidean distance over all four components.
  T Distance(const GP_3Dimensional& other) const {
    const T dx = x - other.x, dy = y - other.y, dz = z - other.z, dw = w - other.w;
    return std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
  }

  // Dot product and length of the x, y, z part.
  T Dot(const GP_3Dimensional& other) const { return x * other.x + y * other.y + z * other.z; }
  T Length() const { return std::sqrt(Dot(*this)); }

  T x = 0;
  T y = 0;
  T z = 0;
  T w = 0;

 private:
  static bool Within(T value, T reference) {
    return value >= reference - kEqualTolerance && value <= reference + kEqualTolerance;
  }
};
