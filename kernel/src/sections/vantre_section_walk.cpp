#include "kernel/src/sections/vantre_section_walk.h"

#include <cmath>

namespace {

// Unit vector; one of length 0 stays as it is.
VantreVector Unit(const VantreVector& a) {
  const float len = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
  if (len == 0.0f) return a;
  return VantreVector::Point(a.x / len, a.y / len, a.z / len);
}

VantreVector CrossOf(const VantreVector& a, const VantreVector& b) {
  return VantreVector::Point(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

}  // namespace

VantreSectionFrame::VantreSectionFrame(const VantreVector& point, const VantreVector& normal) : origin_(point) {
  const VantreVector n = Unit(normal);
  const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  VantreVector h;
  if (ax <= ay && ax <= az)
    h = VantreVector::Point(-1, 0, 0);
  else if (ay <= ax && ay <= az)
    h = VantreVector::Point(0, -1, 0);
  else
    h = VantreVector::Point(0, 0, -1);
  u_ = Unit(CrossOf(n, h));
  v_ = Unit(CrossOf(n, u_));
}

void VantreSectionFrame::PlaneCoordinates(const VantreVector& world, float& u, float& v) const {
  const float dx = world.x - origin_.x, dy = world.y - origin_.y, dz = world.z - origin_.z;
  u = dx * u_.x + dy * u_.y + dz * u_.z;
  v = dx * v_.x + dy * v_.y + dz * v_.z;
}

namespace vantre {

VantreMeshPlane MeshSectionPlane(const VantreBasicElement& element, const VantreMatrix& world) {
  VantreMeshPlane plane;
  plane.n = element.sectionNormal();
  plane.n.TransformDirectionByInverse(world);
  plane.n.Normalize();
  VantreVector p = element.sectionPoint();
  p.TransformPointByInverse(world);
  plane.d = -(plane.n.x * p.x + plane.n.y * p.y + plane.n.z * p.z);
  return plane;
}

}  // namespace vantre
