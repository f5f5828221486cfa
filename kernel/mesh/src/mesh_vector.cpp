/*
 * Transforms vectors in double and rounds to float last. The matrices act on row vectors, with the
 * translation in elements 12 to 14.
 */
#include "kernel/mesh/mesh_vector.h"

#include <cmath>

namespace {

constexpr double kDenormal = 1.1754944e-38;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

// Magnitudes below the normal float range become plain zero, negative zero included; NaN fails the
// comparison and passes through.
float Flush(double v) { return std::fabs(v) <= kDenormal ? 0.0f : static_cast<float>(v); }

}  // namespace

float VantreMeshVector::AngleTo(const VantreMeshVector& a, const VantreMeshVector& b) {
  // Not divided by the lengths: values past 1 or -1 return 0 or 180 below instead of leaving the
  // domain of acos.
  const double d = a.Dot(b);
  if (d > 0.999999999999) return 0.0f;
  if (d < -0.999999999999) return 180.0f;
  return static_cast<float>(std::acos(d) * kDegreesPerRadian);
}

void VantreMeshVector::TransformPoint(const double* m) {
  const double px = x, py = y, pz = z;
  x = Flush(px * m[0] + py * m[4] + pz * m[8] + m[12]);
  y = Flush(px * m[1] + py * m[5] + pz * m[9] + m[13]);
  z = Flush(px * m[2] + py * m[6] + pz * m[10] + m[14]);
}

void VantreMeshVector::TransformDirection(const double* m) {
  const double px = x, py = y, pz = z;
  x = Flush(px * m[0] + py * m[4] + pz * m[8]);
  y = Flush(px * m[1] + py * m[5] + pz * m[9]);
  z = Flush(px * m[2] + py * m[6] + pz * m[10]);
}

VantreAngleLimit::VantreAngleLimit(float limit)
    : limit_(limit), cosine_(std::cos(limit * kRadiansPerDegree)), quick_(limit > 0 && limit < 180) {}

