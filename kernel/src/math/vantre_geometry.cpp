/*
 * Solves its constructions by cutting a line with a plane: ClosestPointToRay and Circumcentre each
 * build a line and a plane and hand them to IntersectLinePlane, ignoring which way along the line
 * the answer lies.
 */
#include "kernel/src/math/vantre_geometry.h"

#include <cmath>

namespace VantreGeometry {

namespace {

double Dot(const VantreVector& a, const VantreVector& b) {
  return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}

VantreVector Unit(const VantreVector& v) {
  VantreVector u;
  u.NormalizedCopy(v);
  return u;
}

VantreVector Midpoint(const VantreVector& a, const VantreVector& b) {
  return VantreVector::Point((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f, (a.z + b.z) / 2.0f);
}

}  // namespace

VantreVector IntersectLinePlane(const VantreVector& p, const VantreVector& d, const VantreVector& n, double offset,
                                bool& ahead) {
  const double denominator = Dot(d, n);
  if (std::fabs(denominator) < 1e-6) return VantreVector::Point(0, 0, 0);
  // Putting P + t D into N . X + d = 0 gives N . P + d + t (D . N) = 0, solved here for t.
  const double t = -(Dot(n, p) + offset) / denominator;
  ahead = t >= 0.0;
  return VantreVector::Point(static_cast<float>(p.x + t * d.x), static_cast<float>(p.y + t * d.y),
                             static_cast<float>(p.z + t * d.z));
}

VantreVector ClosestPointToRay(const VantreVector& e, const VantreVector& r, const VantreVector& s,
                               const VantreVector& l) {
  const VantreVector c1 = VantreVector::Cross(r, l);
  // c1 is perpendicular to both lines, so c2, perpendicular to c1 and r, is the normal of the
  // plane through e that contains r and c1; the offset of that plane is -c2 . e.
  const VantreVector c2 = VantreVector::Cross(c1, r);
  bool ahead = false;
  return IntersectLinePlane(s, l, c2, -Dot(c2, e), ahead);
}

VantreVector Circumcentre(const VantreVector& a, const VantreVector& b, const VantreVector& c) {
  const VantreVector u = Unit(b.Subtract(a));
  const VantreVector v = Unit(c.Subtract(b));
  // Collinear points span no plane. Normalising the zero cross product would
  // turn it into (1, 0, 0) and yield an arbitrary point, so stop here.
  const VantreVector raw = VantreVector::Point(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
  if (std::sqrt(Dot(raw, raw)) < 1e-6) return VantreVector::Point(0, 0, 0);
  const VantreVector n = Unit(raw);
  // w lies in the triangle's plane at right angles to AB, so m1 + t w is the bisector of AB, and
  // the plane through m2 with normal v bisects BC. For (0,0,0), (2,0,0), (2,2,0), w = (0,-1,0) and
  // t = -1 give the centre (1,1,0).
  const VantreVector w = VantreVector::Cross(u, n);
  const VantreVector m1 = Midpoint(a, b);
  const VantreVector m2 = Midpoint(b, c);
  bool ahead = false;
  return IntersectLinePlane(m1, w, v, -Dot(m2, v), ahead);
}

}  // namespace VantreGeometry
