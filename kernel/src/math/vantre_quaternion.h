// VantreQuaternion: a rotation as (x, y, z, w) doubles, used to interpolate
// node placements between two captured states.
//
//   VantreQuaternion a = VantreQuaternion::FromMatrix(m1);
//   VantreQuaternion b = VantreQuaternion::FromMatrix(m2);
//   VantreMatrix half = VantreQuaternion::Slerp(a, b, 0.5).ToMatrix();
#pragma once

class VantreMatrix;

struct VantreQuaternion {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double w = 1.0;

  // The rotation of the matrix's 3x3 part (row-vector convention).
  static VantreQuaternion FromMatrix(const VantreMatrix& m);
  // A rotation matrix with no translation; the inverse is computed.
  VantreMatrix ToMatrix() const;
  // Spherical interpolation; no sign flip is made for a . b < 0, and
  // opposite quaternions take a perpendicular path.
  static VantreQuaternion Slerp(const VantreQuaternion& a, const VantreQuaternion& b, double t);
};
