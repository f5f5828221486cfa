// 4 x 4 transform of doubles kept together with its inverse.
//
// Convention: points are row vectors, p' = p · M, so element (row, column)
// is m[row * 4 + column] and the translation lies in elements 12, 13, 14
// (the same 16 values read column by column are the column-vector matrix).
// Every operation keeps the inverse in step: Compose multiplies the matrix
// by the other transform on the right and the inverse by the other's inverse
// on the left, so M · B applies M first and B after it. Set(values) and
// ComputeInverse rebuild the inverse from the matrix by LU decomposition
// and leave it as it was when the matrix is singular (|det| <= 1e-15).
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "utility/gp_point.h"
#include "utility/gp_unit_vector.h"

template <class T>
class GP_Transform {
 public:
  static constexpr T kSingularDeterminant = static_cast<T>(1e-15);

  GP_Transform() { SetIdentity(); }
  // The 16 values in storage order; the inverse is computed (identity when
  // the matrix is singular).
  explicit GP_Transform(const T values[16]) {
    SetIdentity();
    Set(values);
  }
  virtual ~GP_Transform() = default;
  GP_Transform(const GP_Transform&) = default;
  GP_Transform& operator=(const GP_Transform&) = default;

  void SetIdentity() {
    for (int i = 0; i < 16; ++i) m_[i] = inv_[i] = (i % 5 == 0) ? 1 : 0;
  }

  // Replaces the matrix and recomputes the inverse (kept when singular).
  void Set(const T values[16]) {
    std::copy(values, values + 16, m_);
    ComputeInverse();
  }
  // Replaces matrix and inverse with values known to belong together.
  void Set(const T values[16], const T inverse[16]) {
    std::copy(values, values + 16, m_);
    std::copy(inverse, inverse + 16, inv_);
  }
  void Get(T out[16]) const { std::copy(m_, m_ + 16, out); }
  const T* Matrix() const { return m_; }
  const T* Inverse() const { return inv_; }
  T operator()(int row, int column) const { return m_[row * 4 + column]; }

  // Inverts the matrix by LU decomposition with partial pivoting; false and
  // nothing changed when |det| <= 1e-15.
  bool ComputeInverse() {
    T lu[16];
    std::copy(m_, m_ + 16, lu);
    int perm[4] = {0, 1, 2, 3};
    T det = 1;
    for (int col = 0; col < 4; ++col) {
      int pivot = col;
      for (int r = col + 1; r < 4; ++r)
        if (std::fabs(lu[r * 4 + col]) > std::fabs(lu[pivot * 4 + col])) pivot = r;
      if (pivot != col) {
        for (int c = 0; c < 4; ++c) std::swap(lu[col * 4 + c], lu[pivot * 4 + c]);
        std::swap(perm[col], perm[pivot]);
        det = -det;
      }
      const T diag = lu[col * 4 + col];
      det *= diag;
      if (diag == 0) break;
      for (int r = col + 1; r < 4; ++r) {
        const T f = lu[r * 4 + col] /= diag;
        for (int c = col + 1; c < 4; ++c) lu[r * 4 + c] -= f * lu[col * 4 + c];
      }
    }
    if (!(std::fabs(det) > kSingularDeterminant)) return false;
    T result[16];
    for (int c = 0; c < 4; ++c) {
      // Solve L U x = P e_c for column c of the inverse.
      T x[4];
      for (int r = 0; r < 4; ++r) {
        T s = perm[r] == c ? 1 : 0;
        for (int k = 0; k < r; ++k) s -= lu[r * 4 + k] * x[k];
        x[r] = s;
      }
      for (int r = 3; r >= 0; --r) {
        T s = x[r];
        for (int k = r + 1; k < 4; ++k) s -= lu[r * 4 + k] * x[k];
        x[r] = s / lu[r * 4 + r];
      }
      for (int r = 0; r < 4; ++r) result[r * 4 + c] = x[r];
    }
    std::copy(result, result + 16, inv_);
    return true;
  }

  // M := M · other, M⁻¹ := other⁻¹ · M⁻¹ (this transform acts first).
  GP_Transform& Compose(const GP_Transform& other) {
    T m[16], inv[16];
    Multiply(m_, other.m_, m);
    Multiply(other.inv_, inv_, inv);
    Set(m, inv);
    return *this;
  }

  // Point: 4 x 4 product, then divided by w (when w is not 0).
  GP_Point<T> TransformPoint(const GP_Point<T>& p) const { return MapPoint(m_, p); }
  GP_Point<T> InverseTransformPoint(const GP_Point<T>& p) const { return MapPoint(inv_, p); }
  // Vector: the upper 3 x 3 part only.
  GP_Vector<T> TransformVector(const GP_Vector<T>& v) const { return MapVector(m_, v); }
  GP_Vector<T> InverseTransformVector(const GP_Vector<T>& v) const { return MapVector(inv_, v); }
  // Direction: the 3 x 3 part, made unit.
  GP_UnitVector<T> TransformDirection(const GP_Vector<T>& v) const { return GP_UnitVector<T>(MapVector(m_, v)); }

  static GP_Transform Translation(const GP_Vector<T>& v) {
    GP_Transform t;
    t.m_[12] = v.x, t.m_[13] = v.y, t.m_[14] = v.z;
    t.inv_[12] = -v.x, t.inv_[13] = -v.y, t.inv_[14] = -v.z;
    return t;
  }

  // Right-handed rotation by `angle` radians about the unit `axis` through
  // the origin; the inverse is the rotation by -angle.
  static GP_Transform Rotation(const GP_Vector<T>& axis, T angle) {
    const GP_Vector<T> unit = axis.Normalized();
    GP_Transform t;
    FillRotation(t.m_, unit, angle);
    FillRotation(t.inv_, unit, -angle);
    return t;
  }

  // Rotation of the quaternion (x, y, z, w) scaled by s = 2 / |q|²: first row
  // (1 - s(y² + z²), s(xy + wz), s(xz - wy)) and so on; a zero quaternion is
  // the identity.
  static GP_Transform FromQuaternion(T x, T y, T z, T w) {
    GP_Transform t;
    const T norm = x * x + y * y + z * z + w * w;
    if (!(norm > 0)) return t;
    const T s = 2 / norm;
    const T r[9] = {1 - s * (y * y + z * z), s * (x * y + w * z),     s * (x * z - w * y),
                    s * (x * y - w * z),     1 - s * (x * x + z * z), s * (y * z + w * x),
                    s * (x * z + w * y),     s * (y * z - w * x),     1 - s * (x * x + y * y)};
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) {
        t.m_[row * 4 + col] = r[row * 3 + col];
        t.inv_[col * 4 + row] = r[row * 3 + col];  // a rotation's inverse is its transpose
      }
    return t;
  }

  // The unit quaternion (x, y, z, w) of the upper 3 x 3 part (trace method);
  // the inverse of FromQuaternion for rotation matrices.
  void ToQuaternion(T q[4]) const {
    const T trace = At(0, 0) + At(1, 1) + At(2, 2);
    if (trace > 0) {
      const T w = std::sqrt(trace + 1) / 2;
      q[0] = (At(1, 2) - At(2, 1)) / (4 * w);
      q[1] = (At(2, 0) - At(0, 2)) / (4 * w);
      q[2] = (At(0, 1) - At(1, 0)) / (4 * w);
      q[3] = w;
      return;
    }
    int i = 0;
    if (At(1, 1) > At(0, 0)) i = 1;
    if (At(2, 2) > At(i, i)) i = 2;
    const int j = (i + 1) % 3, k = (i + 2) % 3;
    const T qi = std::sqrt(1 + 2 * At(i, i) - trace) / 2;
    q[i] = qi;
    q[j] = (At(i, j) + At(j, i)) / (4 * qi);
    q[k] = (At(i, k) + At(k, i)) / (4 * qi);
    q[3] = (At(j, k) - At(k, j)) / (4 * qi);
  }

  // The transform at t between a (t = 0) and b (t = 1): the rotations are
  // blended by spherical linear interpolation of their quaternions
  // (Shoemake, no sign flip towards the shorter arc), the translations
  // linearly; the inverse is computed again.
  static GP_Transform Interpolate(const GP_Transform& a, const GP_Transform& b, T t) {
    T q1[4], q2[4], q[4];
    a.ToQuaternion(q1);
    b.ToQuaternion(q2);
    const T c = q1[0] * q2[0] + q1[1] * q2[1] + q1[2] * q2[2] + q1[3] * q2[3];
    const T eps = static_cast<T>(1e-7);
    if (1 + c > eps) {
      T w1 = 1 - t, w2 = t;
      if (1 - c > eps) {
        const T omega = std::acos(c), s = std::sin(omega);
        w1 = std::sin((1 - t) * omega) / s;
        w2 = std::sin(t * omega) / s;
      }
      for (int i = 0; i < 4; ++i) q[i] = w1 * q1[i] + w2 * q2[i];
    } else {
      // Opposite rotations: blend towards the perpendicular quaternion.
      const T perp[4] = {-q1[1], q1[0], -q1[3], q1[2]};
      const T halfPi = std::numbers::pi_v<T> / 2;
      const T w1 = std::sin((1 - t) * halfPi), w2 = std::sin(t * halfPi);
      for (int i = 0; i < 3; ++i) q[i] = w1 * q1[i] + w2 * perp[i];
      q[3] = perp[3];
    }
    GP_Transform r = FromQuaternion(q[0], q[1], q[2], q[3]);
    for (int i = 12; i < 15; ++i) r.m_[i] = (1 - t) * a.m_[i] + t * b.m_[i];
    r.m_[15] = 1;
    r.ComputeInverse();
    return r;
  }

  // out := a · b (row-major 4 x 4); out may not alias a or b.
  static void Multiply(const T a[16], const T b[16], T out[16]) {
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        T s = 0;
        for (int k = 0; k < 4; ++k) s += a[r * 4 + k] * b[k * 4 + c];
        out[r * 4 + c] = s;
      }
  }

 protected:
  T At(int row, int column) const { return m_[row * 4 + column]; }

  T m_[16];
  T inv_[16];

 private:
  static void FillRotation(T m[16], const GP_Vector<T>& a, T angle) {
    const T c = std::cos(angle), s = std::sin(angle), k = 1 - c;
    // Column-vector rotation R stored transposed for the row-vector form.
    const T r[9] = {c + k * a.x * a.x,       k * a.x * a.y - s * a.z, k * a.x * a.z + s * a.y,
                    k * a.x * a.y + s * a.z, c + k * a.y * a.y,       k * a.y * a.z - s * a.x,
                    k * a.x * a.z - s * a.y, k * a.y * a.z + s * a.x, c + k * a.z * a.z};
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1 : 0;
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) m[col * 4 + row] = r[row * 3 + col];
  }

  static GP_Point<T> MapPoint(const T m[16], const GP_Point<T>& p) {
    T out[4];
    for (int c = 0; c < 4; ++c) out[c] = p.x * m[c] + p.y * m[4 + c] + p.z * m[8 + c] + p.w * m[12 + c];
    if (out[3] != 0 && out[3] != 1) out[0] /= out[3], out[1] /= out[3], out[2] /= out[3];
    return {out[0], out[1], out[2]};
  }

  static GP_Vector<T> MapVector(const T m[16], const GP_Vector<T>& v) {
    return {v.x * m[0] + v.y * m[4] + v.z * m[8], v.x * m[1] + v.y * m[5] + v.z * m[9],
            v.x * m[2] + v.y * m[6] + v.z * m[10]};
  }
};
