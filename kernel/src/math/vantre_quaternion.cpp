/*
 * Converts between rotation matrices and quaternions and blends two rotations. FromMatrix and
 * ToMatrix share one sign convention, so a rotation passes through both unchanged apart from
 * rounding. ToMatrix divides by the quaternion's squared length, so its input need not be
 * normalised but must not be all zeros.
 */
#include "kernel/src/math/vantre_quaternion.h"

#include <cmath>
#include <numbers>

#include "kernel/src/math/vantre_matrix.h"

namespace {
constexpr double kNearlyOne = 1e-7;
}  // namespace

VantreQuaternion VantreQuaternion::FromMatrix(const VantreMatrix& matrix) {
  const double* m = matrix.m();
  auto a = [m](int r, int c) { return m[4 * r + c]; };
  VantreQuaternion q;
  // The trace of a rotation is 4 w w - 1, so the first s is 2w: for the identity, trace 3 gives s
  // = 2 and w = 1.
  const double trace = m[0] + m[5] + m[10];
  if (trace > 0.0) {
    double s = std::sqrt(trace + 1.0);
    q.w = s / 2.0;
    s = 0.5 / s;
    q.x = (m[6] - m[9]) * s;
    q.y = (m[8] - m[2]) * s;
    q.z = (m[1] - m[4]) * s;
    return q;
  }
  // With a trace of 0 or less, w may be too near 0 to divide by, so the largest diagonal element
  // picks the component to start from. A half turn about z has diagonal (-1, -1, 1), so i = 2, s =
  // 2 and the result is (0, 0, 1, 0).
  int i = 0;
  if (m[5] > m[0]) i = 1;
  if (m[10] > a(i, i)) i = 2;
  const int j = (i + 1) % 3, k = (j + 1) % 3;
  double s = std::sqrt(a(i, i) - (a(j, j) + a(k, k)) + 1.0);
  double v[3];
  v[i] = s / 2.0;
  s = 0.5 / s;
  q.w = (a(j, k) - a(k, j)) * s;
  v[j] = (a(i, j) + a(j, i)) * s;
  v[k] = (a(i, k) + a(k, i)) * s;
  q.x = v[0], q.y = v[1], q.z = v[2];
  return q;
}

VantreMatrix VantreQuaternion::ToMatrix() const {
  const double s = 2.0 / (x * x + y * y + z * z + w * w);
  double m[16];
  VantreMatrix::SetIdentity(m);
  m[0] = 1.0 - s * (y * y + z * z);
  m[1] = s * (x * y + w * z);
  m[2] = s * (x * z - w * y);
  m[4] = s * (x * y - w * z);
  m[5] = 1.0 - s * (x * x + z * z);
  m[6] = s * (y * z + w * x);
  m[8] = s * (x * z + w * y);
  m[9] = s * (y * z - w * x);
  m[10] = 1.0 - s * (x * x + y * y);
  VantreMatrix r;
  r.SetFromArray(m, true);
  return r;
}

VantreQuaternion VantreQuaternion::Slerp(const VantreQuaternion& a, const VantreQuaternion& b, double t) {
  const double c = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  VantreQuaternion r;
  if (c + 1.0 > kNearlyOne) {
    double ka = 1.0 - t, kb = t;
    // Nearly equal inputs keep the linear weights: sin(angle) tends to 0 there, and a c rounded
    // above 1 would make acos return NaN.
    if (1.0 - c > kNearlyOne) {
      const double angle = std::acos(c);
      ka = std::sin((1.0 - t) * angle) / std::sin(angle);
      kb = std::sin(t * angle) / std::sin(angle);
    }
    r.x = ka * a.x + kb * b.x;
    r.y = ka * a.y + kb * b.y;
    r.z = ka * a.z + kb * b.z;
    r.w = ka * a.w + kb * b.w;
    return r;
  }
  // Opposite rotations: head for the perpendicular quaternion instead.
  r = VantreQuaternion{-a.y, a.x, -a.w, a.z};
  const double ka = std::sin((1.0 - t) * std::numbers::pi / 2.0);
  const double kb = std::sin(t * std::numbers::pi / 2.0);
  r.x = ka * a.x + kb * r.x;
  r.y = ka * a.y + kb * r.y;
  r.z = ka * a.z + kb * r.z;
  return r;
}
