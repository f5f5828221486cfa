// Single-precision homogeneous helpers of the cross-section writers: a
// homogeneous point or plane (VantreVector4), a projected triangle record
// (VantreTriangle4: three corners with w = 0 and the plane Q it lies in) and
// 4 x 4 float matrices (16 floats, row-major, row vectors: [x y z 1] M).
// Arithmetic is single precision with double intermediates.
//
//   VantreTriangle4 tri(plane, a, b, c);
//   float f1[16], f2[16];
//   vantre::TriangleFramePair(tri, f1, f2);
//   VantreVector4 p = vantre::TransformHomogeneous(f1, point);
#pragma once

#include "kernel/src/math/vantre_vector.h"

class VantreVector4Base {
 public:
  virtual ~VantreVector4Base() = default;
};

class VantreVector4 : public VantreVector4Base {
 public:
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
  VantreVector4() = default;
  VantreVector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
};

class VantreTriangle4 {
 public:
  // Kind 2; the corners get w = 0, the plane is copied.
  VantreTriangle4(const VantreVector4& plane, const VantreVector& p0, const VantreVector& p1,
                  const VantreVector& p2);
  virtual ~VantreTriangle4() = default;
  int kind() const { return kind_; }
  VantreVector4 P0() const { return p_[0]; }
  VantreVector4 P1() const { return p_[1]; }
  VantreVector4 P2() const { return p_[2]; }
  VantreVector4 Q() const { return q_; }

 private:
  int kind_ = 2;
  VantreVector4 p_[3];
  VantreVector4 q_;
};

namespace vantre {

// (x', y', z', 1) with the divide by w = x m3 + y m7 + z m11 + m15.
VantreVector4 TransformHomogeneous(const float* m, const VantreVector& p);
// out = a x b; out may not alias a or b.
void MultiplyFloat4x4(const float* a, const float* b, float* out);
// Row i < 3: the i-th coordinates of the corners, then 0; row 3:
// -(P0 . n), -(P1 . n), -(P2 . n), 1 with n the plane's normal.
void TriangleFrame(const VantreTriangle4& tri, float* out);
// f1 = TriangleFrame(tri); f2 = TriangleFrame of the triangle whose plane is
// (f1[3][0..2], 1) and whose corners are f1's rows 0..2 normalised when not
// zero.
void TriangleFramePair(const VantreTriangle4& tri, float* f1, float* f2);
// Divides by the length when it is positive; a zero vector stays zero.
void NormalizeIfNonZero(VantreVector& v);
// Negates, then VantreVector::Normalize.
void NegateAndNormalize(VantreVector& v);

}  // namespace vantre
