// Quadric: the quadric error of a point against a set of weighted planes,
// Q(v) = v'Av + 2b'v + c, kept as its ten distinct coefficients in double.
//
//   Quadric q = Quadric::Plane(nx, ny, nz, d, area);   // area-weighted plane
//   q += other;
//   double cost = q.Evaluate(px, py, pz);
//   double v[3]; bool solved = q.Minimum(v);            // least-error point
#pragma once

#include <cmath>

namespace polythin {

struct Quadric {
  double a00 = 0, a01 = 0, a02 = 0, a11 = 0, a12 = 0, a22 = 0;
  double b0 = 0, b1 = 0, b2 = 0;
  double c = 0;

  // The squared distance to the plane n.v + d = 0 (n of unit length),
  // times weight.
  static Quadric Plane(double nx, double ny, double nz, double d, double weight) {
    Quadric q;
    q.a00 = weight * nx * nx, q.a01 = weight * nx * ny, q.a02 = weight * nx * nz;
    q.a11 = weight * ny * ny, q.a12 = weight * ny * nz, q.a22 = weight * nz * nz;
    q.b0 = weight * d * nx, q.b1 = weight * d * ny, q.b2 = weight * d * nz;
    q.c = weight * d * d;
    return q;
  }

  Quadric& operator+=(const Quadric& o) {
    a00 += o.a00, a01 += o.a01, a02 += o.a02, a11 += o.a11, a12 += o.a12, a22 += o.a22;
    b0 += o.b0, b1 += o.b1, b2 += o.b2;
    c += o.c;
    return *this;
  }
  Quadric operator+(const Quadric& o) const {
    Quadric q = *this;
    q += o;
    return q;
  }

  double Evaluate(double x, double y, double z) const {
    return x * (a00 * x + a01 * y + a02 * z) + y * (a01 * x + a11 * y + a12 * z) + z * (a02 * x + a12 * y + a22 * z) +
           2 * (b0 * x + b1 * y + b2 * z) + c;
  }

  // The point where the error is least, v = -A^-1 b; false when A is
  // singular or so near it that the point would be ill-determined (its
  // determinant small against the cube of its trace, which makes the test
  // independent of the mesh's scale).
  bool Minimum(double v[3]) const {
    const double c00 = a11 * a22 - a12 * a12;
    const double c01 = a02 * a12 - a01 * a22;
    const double c02 = a01 * a12 - a02 * a11;
    const double det = a00 * c00 + a01 * c01 + a02 * c02;
    const double trace = a00 + a11 + a22;
    if (!(std::fabs(det) > kSingular * trace * trace * trace)) return false;
    const double c11 = a00 * a22 - a02 * a02;
    const double c12 = a01 * a02 - a00 * a12;
    const double c22 = a00 * a11 - a01 * a01;
    const double inv = -1.0 / det;
    v[0] = inv * (c00 * b0 + c01 * b1 + c02 * b2);
    v[1] = inv * (c01 * b0 + c11 * b1 + c12 * b2);
    v[2] = inv * (c02 * b0 + c12 * b1 + c22 * b2);
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
  }

  static constexpr double kSingular = 1e-9;
};

}  // namespace polythin
