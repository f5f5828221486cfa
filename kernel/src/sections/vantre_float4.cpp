#include "kernel/src/sections/vantre_float4.h"

#include <cmath>

VantreTriangle4::VantreTriangle4(const VantreVector4& plane, const VantreVector& p0, const VantreVector& p1,
                                 const VantreVector& p2)
    : p_{{p0.x, p0.y, p0.z, 0.0f}, {p1.x, p1.y, p1.z, 0.0f}, {p2.x, p2.y, p2.z, 0.0f}}, q_(plane) {}

namespace vantre {

namespace {

double Dot3(const VantreVector4& a, const VantreVector4& n) {
  return static_cast<double>(a.x) * n.x + static_cast<double>(a.y) * n.y + static_cast<double>(a.z) * n.z;
}

}  // namespace

VantreVector4 TransformHomogeneous(const float* m, const VantreVector& p) {
  const double x = p.x, y = p.y, z = p.z;
  const double w = x * m[3] + y * m[7] + z * m[11] + m[15];
  return {static_cast<float>((x * m[0] + y * m[4] + z * m[8] + m[12]) / w),
          static_cast<float>((x * m[1] + y * m[5] + z * m[9] + m[13]) / w),
          static_cast<float>((x * m[2] + y * m[6] + z * m[10] + m[14]) / w), 1.0f};
}

void MultiplyFloat4x4(const float* a, const float* b, float* out) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += static_cast<double>(a[r * 4 + k]) * b[k * 4 + c];
      out[r * 4 + c] = static_cast<float>(sum);
    }
  }
}

void TriangleFrame(const VantreTriangle4& tri, float* out) {
  const VantreVector4 p[3] = {tri.P0(), tri.P1(), tri.P2()};
  const VantreVector4 n = tri.Q();
  for (int c = 0; c < 3; ++c) {
    out[0 * 4 + c] = p[c].x;
    out[1 * 4 + c] = p[c].y;
    out[2 * 4 + c] = p[c].z;
    out[3 * 4 + c] = static_cast<float>(-Dot3(p[c], n));
  }
  out[3] = out[7] = out[11] = 0.0f;
  out[15] = 1.0f;
}

void TriangleFramePair(const VantreTriangle4& tri, float* f1, float* f2) {
  TriangleFrame(tri, f1);
  VantreVector corner[3];
  for (int r = 0; r < 3; ++r) {
    corner[r] = VantreVector::Point(f1[r * 4], f1[r * 4 + 1], f1[r * 4 + 2]);
    NormalizeIfNonZero(corner[r]);
  }
  const VantreTriangle4 second(VantreVector4(f1[12], f1[13], f1[14], 1.0f), corner[0], corner[1], corner[2]);
  TriangleFrame(second, f2);
}

void NormalizeIfNonZero(VantreVector& v) {
  const double len = std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y +
                               static_cast<double>(v.z) * v.z);
  if (!(len > 0.0)) return;
  v.x = static_cast<float>(v.x / len);
  v.y = static_cast<float>(v.y / len);
  v.z = static_cast<float>(v.z / len);
}

void NegateAndNormalize(VantreVector& v) {
  v = VantreVector::Point(-v.x, -v.y, -v.z);
  v.Normalize();
}

}  // namespace vantre
