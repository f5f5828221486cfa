/*
 * Turns a world section plane into one that untransformed mesh vertices can be tested against.
 */
#include "kernel/src/vantre_section_walk.h"

namespace vantre {

VantreMeshPlane MeshSectionPlane(const VantreBasicElement& element, const VantreMatrix& world) {
  VantreMeshPlane plane;
  plane.n = element.sectionNormal();
  plane.n.TransformDirectionByInverse(world);
  plane.n.Normalize();
  VantreVector p = element.sectionPoint();
  p.TransformPointByInverse(world);
  // With n (0, 0, 1), p.z = 5 gives d = -5.
  plane.d = -(plane.n.x * p.x + plane.n.y * p.y + plane.n.z * p.z);
  return plane;
}

}  // namespace vantre
