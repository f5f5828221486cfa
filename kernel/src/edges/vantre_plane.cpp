#include "kernel/src/edges/vantre_plane.h"

#include <cmath>

#include "kernel/src/math/vantre_matrix.h"

namespace {

// sin(0.01 degrees): cross products of unit vectors shorter than this are
// treated as parallel.
constexpr double kParallelSine = 1.7453292431333680e-4;

}  // namespace

VantrePlane VantrePlane::FromPointAndDirections(const VantreVector& p, const VantreVector& e, const VantreVector& d) {
  const double el = std::sqrt(double(e.x) * e.x + double(e.y) * e.y + double(e.z) * e.z);
  const double dl = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
  if (el <= 0.0 || dl <= 0.0) return {};
  const double nx = (double(e.y) * d.z - double(e.z) * d.y) / (el * dl);
  const double ny = (double(e.z) * d.x - double(e.x) * d.z) / (el * dl);
  const double nz = (double(e.x) * d.y - double(e.y) * d.x) / (el * dl);
  const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (length < kParallelSine) return {};
  VantrePlane plane;
  plane.a = static_cast<float>(nx / length);
  plane.b = static_cast<float>(ny / length);
  plane.c = static_cast<float>(nz / length);
  plane.d = static_cast<float>(-(double(plane.a) * p.x + double(plane.b) * p.y + double(plane.c) * p.z));
  plane.valid = 1;
  return plane;
}

double VantrePlane::Evaluate(const VantreVector& p) const {
  return double(a) * p.x + double(b) * p.y + double(c) * p.z + double(d);
}

VantrePlane VantrePlane::Transformed(const VantreMatrix& m) const {
  if (!valid) return *this;
  // Points map as p' = p M (row vectors), so the plane's column vector maps
  // as q' = M^-1 q: a scaled or sheared placement keeps the plane exact.
  VantreMatrix inverse = m;
  inverse.ComputeInverse();
  double in[16];
  inverse.GetArray(in, VantreMatrix::kInverse);
  const double q[4] = {a, b, c, d};
  double r[4];
  for (int row = 0; row < 4; ++row) {
    r[row] = in[row * 4] * q[0] + in[row * 4 + 1] * q[1] + in[row * 4 + 2] * q[2] + in[row * 4 + 3] * q[3];
  }
  const double length = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
  if (length <= 0.0) return {};
  VantrePlane out;
  out.a = static_cast<float>(r[0] / length);
  out.b = static_cast<float>(r[1] / length);
  out.c = static_cast<float>(r[2] / length);
  out.d = static_cast<float>(r[3] / length);
  out.valid = 1;
  return out;
}
