/*
 * Runs component arithmetic in float and sums distances and matrix products in double. Cross
 * products end in Normalize, which falls back to x = 1 for near-zero input, while points and
 * differences go through Point and keep their values. Transforms overwrite the vector and return
 * it, so calls can be chained.
 */
#include "kernel/src/math/vantre_vector.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "kernel/src/math/point_tolerance.h"
#include "kernel/src/math/vantre_matrix.h"

// Results this small (FLT_MIN and below) are flushed to exactly 0.
float vantre::FlushTiny(double v) {
  // Slightly above the exact FLT_MIN, so FLT_MIN itself is flushed too; a NaN fails the comparison
  // and passes through.
  constexpr double kDenormal = 1.1754944e-38;
  return std::fabs(v) <= kDenormal ? 0.0f : static_cast<float>(v);
}

namespace {

constexpr float kMinLength = 1e-6f;

float Length(float x, float y, float z) { return std::sqrt(x * x + y * y + z * z); }

// Ceil truncated to int32; values outside the range (and NaN) give INT_MIN,
// the value the x86 conversion instruction produces.
int32_t CeilToInt(float v) {
  const double c = std::ceil(static_cast<double>(v));
  // The comparison is made in double because INT32_MAX has no exact float, and its negated form
  // sends NaN to INT32_MIN as well.
  if (!(c >= static_cast<double>(INT32_MIN) && c <= static_cast<double>(INT32_MAX))) return INT32_MIN;
  return static_cast<int32_t>(c);
}

void TransformPointBy(VantreVector& v, const double* m) {
  // The old coordinates are copied first, since each output needs all three. The fourth column of
  // m is not read, so there is no perspective divide.
  const double x = v.x, y = v.y, z = v.z;
  v.x = vantre::FlushTiny(x * m[0] + y * m[4] + z * m[8] + m[12]);
  v.y = vantre::FlushTiny(x * m[1] + y * m[5] + z * m[9] + m[13]);
  v.z = vantre::FlushTiny(x * m[2] + y * m[6] + z * m[10] + m[14]);
}

// Leaves out m12..m14, so a translation does not affect a direction; the length is not restored
// after a scale.
void TransformDirectionBy(VantreVector& v, const double* m) {
  const double x = v.x, y = v.y, z = v.z;
  v.x = vantre::FlushTiny(x * m[0] + y * m[4] + z * m[8]);
  v.y = vantre::FlushTiny(x * m[1] + y * m[5] + z * m[9]);
  v.z = vantre::FlushTiny(x * m[2] + y * m[6] + z * m[10]);
}

}  // namespace

// Only x is replaced, so (0, 0, 0) becomes (1, 0, 0). Coordinates belong in Point, or the origin
// would be moved.
VantreVector::VantreVector(float x, float y, float z) : x(x), y(y), z(z) {
  if (Length(x, y, z) < kMinLength) this->x = 1.0f;
}

VantreVector VantreVector::Point(float x, float y, float z) {
  VantreVector v;
  v.x = x;
  v.y = y;
  v.z = z;
  return v;
}

VantreVector VantreVector::UnitX() { return Point(1.0f, 0.0f, 0.0f); }

void VantreVector::SetNormalized(float nx, float ny, float nz) {
  x = nx;
  y = ny;
  z = nz;
  Normalize();
}

void VantreVector::NormalizedCopy(const VantreVector& other) { SetNormalized(other.x, other.y, other.z); }

void VantreVector::Normalize() {
  const float len = Length(x, y, z);
  if (std::fabs(len) < kMinLength) {
    x = 1.0f;
    return;
  }
  x /= len;
  y /= len;
  z /= len;
}

// At the load value of 1e-13 the tolerance vanishes in float rounding near 1.0, so there the test
// amounts to plain equality.
bool VantreVector::IsEqual(const VantreVector& o) const { return IsEqual(o, VantrePointTolerance()); }

bool VantreVector::IsEqual(const VantreVector& o, float t) const {
  return o.x - t <= x && x <= o.x + t && o.y - t <= y && y <= o.y + t && o.z - t <= z && z <= o.z + t;
}

double VantreVector::Distance(const VantreVector& o) const {
  const double dx = static_cast<double>(x) - o.x;
  const double dy = static_cast<double>(y) - o.y;
  const double dz = static_cast<double>(z) - o.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

VantreVector VantreVector::Subtract(const VantreVector& o) const { return Point(x - o.x, y - o.y, z - o.z); }

// The product's length is lost, and a zero product from parallel inputs ends as (1, 0, 0) through
// Normalize. Code that must detect that case needs the raw product, as Circumcentre forms it.
void VantreVector::CrossWith(const VantreVector& o) {
  const float cx = y * o.z - z * o.y;
  const float cy = z * o.x - x * o.z;
  const float cz = x * o.y - y * o.x;
  x = cx;
  y = cy;
  z = cz;
  Normalize();
}

VantreVector VantreVector::Cross(const VantreVector& a, const VantreVector& b) {
  VantreVector r = a;
  r.CrossWith(b);
  return r;
}

VantreVector& VantreVector::TransformPoint(const VantreMatrix& m) {
  TransformPointBy(*this, m.m());
  return *this;
}

VantreVector& VantreVector::TransformPointByInverse(const VantreMatrix& m) {
  TransformPointBy(*this, m.inverse());
  return *this;
}

VantreVector& VantreVector::TransformDirection(const VantreMatrix& m) {
  TransformDirectionBy(*this, m.m());
  return *this;
}

VantreVector& VantreVector::TransformDirectionByInverse(const VantreMatrix& m) {
  TransformDirectionBy(*this, m.inverse());
  return *this;
}

int VantreVector::Hash() const {
  // Sum with 32-bit wrap-around, done unsigned to stay defined.
  const uint32_t h = static_cast<uint32_t>(CeilToInt(x)) + static_cast<uint32_t>(CeilToInt(y)) +
                     static_cast<uint32_t>(CeilToInt(z));
  // The remainder is taken first, so abs sees -98..98 and never INT32_MIN. For (1.5, 2, -200.3)
  // the sum is 2 + 2 - 200 = -196, the remainder -97 and the bucket 97.
  return std::abs(static_cast<int32_t>(h) % 99);
}
