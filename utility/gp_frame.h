// Orthonormal frame: three unit axes and an origin (double precision in the
// suite). The default is the world axes at the origin.
//
// Build one from all four parts with Set, or from an origin, a z direction
// and an up vector with FromZAndUp. SetXAxis, SetYAxis and SetZAxis turn
// the whole frame by the rotation that takes the old axis onto the new one,
// so the frame stays orthonormal; LastAxisSet tells which axis a rotation
// set last (0 x, 1 y, 2 z, -1 none: a half turn or no change keeps it).
#pragma once

#include <algorithm>
#include <cmath>

#include "utility/gp_transform.h"

template <class T>
class GP_Frame {
 public:
  GP_Frame() = default;
  GP_Frame(const GP_Point<T>& origin_, const GP_UnitVector<T>& x, const GP_UnitVector<T>& y,
           const GP_UnitVector<T>& z)
      : xAxis(x), yAxis(y), zAxis(z), origin(origin_) {}

  void Set(const GP_Point<T>& origin_, const GP_UnitVector<T>& x, const GP_UnitVector<T>& y,
           const GP_UnitVector<T>& z) {
    origin = origin_, xAxis = x, yAxis = y, zAxis = z;
  }

  // z = unit(zDirection); x = unit(up x z); y = z x x, so y lies in the
  // plane of z and up. An up vector parallel to z is replaced by the world
  // axis least aligned with z.
  static GP_Frame FromZAndUp(const GP_Point<T>& origin, const GP_Vector<T>& zDirection, const GP_Vector<T>& up) {
    const GP_UnitVector<T> z(zDirection);
    GP_Vector<T> x = up.Cross(z);
    if (x.Length() < static_cast<T>(1e-12)) x = LeastAlignedAxis(z).Cross(z);
    const GP_UnitVector<T> ux(x);
    return GP_Frame(origin, ux, GP_UnitVector<T>(z.Cross(ux)), z);
  }

  void SetXAxis(const GP_UnitVector<T>& axis) {
    if (TurnAxisOnto(xAxis, axis, yAxis)) lastAxis = 0;
  }
  void SetYAxis(const GP_UnitVector<T>& axis) {
    if (TurnAxisOnto(yAxis, axis, zAxis)) lastAxis = 1;
  }
  void SetZAxis(const GP_UnitVector<T>& axis) {
    if (TurnAxisOnto(zAxis, axis, xAxis)) lastAxis = 2;
  }
  int LastAxisSet() const { return lastAxis; }

  // World coordinates of a point given in this frame, and the reverse.
  GP_Point<T> ToWorld(const GP_Point<T>& p) const {
    return origin + xAxis * p.x + yAxis * p.y + zAxis * p.z;
  }
  GP_Point<T> ToFrame(const GP_Point<T>& p) const {
    const GP_Vector<T> d = p - origin;
    return {d.Dot(xAxis), d.Dot(yAxis), d.Dot(zAxis)};
  }

  GP_UnitVector<T> xAxis{1, 0, 0};
  GP_UnitVector<T> yAxis{0, 1, 0};
  GP_UnitVector<T> zAxis{0, 0, 1};
  GP_Point<T> origin;

 private:
  static GP_Vector<T> LeastAlignedAxis(const GP_Vector<T>& v) {
    const T ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
    if (ax <= ay && ax <= az) return {1, 0, 0};
    if (ay <= az) return {0, 1, 0};
    return {0, 0, 1};
  }

  // Rotates the frame so that `axis` becomes `target`: about unit(axis x
  // target) by acos(axis . target), as a unit quaternion. Nothing happens when
  // they agree within 1e-6 per component; when they are opposite the axis and
  // `partner` (the next axis, so the frame keeps its handedness) are negated.
  // True when the frame was rotated.
  bool TurnAxisOnto(GP_UnitVector<T>& axis, const GP_UnitVector<T>& target, GP_UnitVector<T>& partner) {
    if (axis == target) return false;
    const T dot = std::clamp(axis.Dot(target), static_cast<T>(-1), static_cast<T>(1));
    if (std::acos(-dot) <= static_cast<T>(1e-8)) {
      axis = -axis;
      partner = -partner;
      return false;
    }
    const GP_UnitVector<T> rotationAxis = GP_UnitVector<T>::UnitCross(axis, target);
    const T angle = std::acos(dot);
    if (std::fabs(angle) <= static_cast<T>(1e-7) || rotationAxis.Length() == 0) return false;
    const T s = std::sin(angle / 2);
    const GP_Transform<T> turn =
        GP_Transform<T>::FromQuaternion(rotationAxis.x * s, rotationAxis.y * s, rotationAxis.z * s, std::cos(angle / 2));
    xAxis = turn.TransformVector(xAxis);
    yAxis = turn.TransformVector(yAxis);
    zAxis = turn.TransformVector(zAxis);
    return true;
  }

  int lastAxis = -1;
};
