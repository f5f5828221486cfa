// VantreMeshVector: the three-float point or direction of the mesh layer,
// with the few operations welding, smoothing and stripping rely on. It keeps
// the kernel's conventions (a vector shorter than 1e-6 normalises to x = 1,
// matrices are row-vector 4x4 doubles given as the 16-element matrix half)
// without depending on the node tree.
//
//   VantreMeshVector n = VantreMeshVector::Cross(a, b);   // unit a x b
//   bool same = VantreMeshVector::IsEqual(p, q, tolerance);
#pragma once

#include <cmath>

class VantreMeshVector {
 public:
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  VantreMeshVector() = default;
  VantreMeshVector(float x, float y, float z) : x(x), y(y), z(z) {}

  // Divides by the length; a length below 1e-6 sets x = 1 and nothing else.
  // (The small operations are inline: welding, smoothing and stripping call
  // them for every corner.)
  void Normalize() {
    const float len = std::sqrt(x * x + y * y + z * z);
    if (!(len >= 1e-6f)) {
      x = 1.0f;
      return;
    }
    x /= len;
    y /= len;
    z /= len;
  }
  VantreMeshVector Normalized() const {
    VantreMeshVector v = *this;
    v.Normalize();
    return v;
  }
  VantreMeshVector operator-(const VantreMeshVector& o) const { return {x - o.x, y - o.y, z - o.z}; }
  VantreMeshVector operator+(const VantreMeshVector& o) const { return {x + o.x, y + o.y, z + o.z}; }
  VantreMeshVector operator-() const { return {-x, -y, -z}; }
  bool operator==(const VantreMeshVector& o) const { return x == o.x && y == o.y && z == o.z; }

  double Dot(const VantreMeshVector& o) const {
    return static_cast<double>(x) * o.x + static_cast<double>(y) * o.y + static_cast<double>(z) * o.z;
  }
  // Normalised cross product a x b.
  static VantreMeshVector Cross(const VantreMeshVector& a, const VantreMeshVector& b) {
    VantreMeshVector c(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    c.Normalize();
    return c;
  }
  // Every coordinate of b within tolerance of a's, bounds included, in float.
  static bool IsEqual(const VantreMeshVector& a, const VantreMeshVector& b, float t) {
    return a.x - t <= b.x && b.x <= a.x + t && a.y - t <= b.y && b.y <= a.y + t && a.z - t <= b.z &&
           b.z <= a.z + t;
  }
  static double Distance(const VantreMeshVector& a, const VantreMeshVector& b) {
    const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y,
                 dz = static_cast<double>(a.z) - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  }
  // Area of the triangle p0 p1 p2 by Heron's formula, 0 for a negative
  // radicand (inline: a mesh's area calls it for every triangle).
  static double TriangleArea(const VantreMeshVector& p0, const VantreMeshVector& p1, const VantreMeshVector& p2) {
    const double a = Distance(p0, p1), b = Distance(p1, p2), c = Distance(p0, p2);
    const double s = (a + b + c) / 2;
    const double q = s * (s - a) * (s - b) * (s - c);
    return q >= 0 ? std::sqrt(q) : 0.0;
  }
  // Angle in degrees between two unit vectors (0 and 180 at the clamps).
  static float AngleTo(const VantreMeshVector& a, const VantreMeshVector& b);
  // Unit face normal of a triangle: Cross(unit(p1 - p0), unit(p2 - p0)).
  static VantreMeshVector FaceNormal(const VantreMeshVector& p0, const VantreMeshVector& p1,
                                     const VantreMeshVector& p2) {
    return Cross((p1 - p0).Normalized(), (p2 - p0).Normalized());
  }

  // p' = p M with the matrix half m (16 doubles); results of magnitude at
  // most 1.1754944e-38 become 0.
  void TransformPoint(const double* m);
  // d' = d times the 3x3 part of m.
  void TransformDirection(const double* m);
};

// The tests AngleTo(a, b) < limit and AngleTo(a, b) <= limit for unit
// vectors, decided as AngleTo decides them but mostly from the dot product:
// only dot products near the limit's cosine compute the angle.
class VantreAngleLimit {
 public:
  VantreAngleLimit(float limit);  // NOLINT: a limit in degrees reads as one
  bool Below(const VantreMeshVector& a, const VantreMeshVector& b) const {
    if (quick_) {
      const double d = a.Dot(b);
      if (d > cosine_ + kMargin) return true;
      if (d < cosine_ - kMargin) return false;
    }
    return VantreMeshVector::AngleTo(a, b) < limit_;
  }
  bool AtMost(const VantreMeshVector& a, const VantreMeshVector& b) const {
    if (quick_) {
      const double d = a.Dot(b);
      if (d > cosine_ + kMargin) return true;
      if (d < cosine_ - kMargin) return false;
    }
    return VantreMeshVector::AngleTo(a, b) <= limit_;
  }

 private:
  // The dot product beyond which the answer is known without the angle.
  static constexpr double kMargin = 1e-6;
  float limit_;
  double cosine_;
  bool quick_;  // the cosine decides only for limits strictly between 0 and 180
};
