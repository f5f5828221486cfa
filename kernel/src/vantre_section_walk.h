// The first two steps of the mesh's section walk, shared by the section
// writers, the section measures and the ray picks:
//
// - MeshSectionPlane: the element's world section plane brought into mesh
//   coordinates under the instance's world matrix (normal through the 3x3
//   part of the inverse, then VantreVector::Normalize; point through the
//   inverse with translation; offset d = -(n . point)), in floats.
// - ForEachStripTriangle: the triangles of the strips in strip order. A
//   strip i0 i1 i2 i3 i4 ... gives (i0, i1, i2), (i2, i1, i3), (i2, i3, i4):
//   after an odd-numbered triangle its first corner becomes the new index,
//   after an even-numbered one its second. Strips shorter than three give
//   nothing.
//
//   VantreMeshPlane plane = vantre::MeshSectionPlane(element, world);
//   vantre::ForEachStripTriangle(mesh.data(), [&](const VantreStripPair* c) {
//     const auto& p0 = vertices[c[0].vertex]; ...   // c[0..2]: the corners
//   });
//
// The caller holds the element lock and has paged the mesh in.
#pragma once

#include "kernel/mesh/vantre_tri_mesh_data.h"
#include "kernel/src/vantre_basic_element.h"

struct VantreMeshPlane {
  VantreVector n;
  float d = 0.0f;
  // n . p + d in double.
  double Value(float x, float y, float z) const {
    return static_cast<double>(n.x) * x + static_cast<double>(n.y) * y + static_cast<double>(n.z) * z + d;
  }
};

namespace vantre {

VantreMeshPlane MeshSectionPlane(const VantreBasicElement& element, const VantreMatrix& world);

template <class Visit>
void ForEachStripTriangle(const VantreTriMeshData& data, Visit&& visit) {
  for (size_t s = 0; s < data.StripCount(); ++s) {
    const auto strip = data.Strip(s);
    if (strip.size() < 3) continue;
    VantreStripPair c[3] = {strip[0], strip[1], strip[0]};
    for (size_t k = 2; k < strip.size(); ++k) {
      c[2] = strip[k];
      visit(static_cast<const VantreStripPair*>(c));
      // The k-th entry closes triangle number k - 1 (1-based).
      if ((k - 1) % 2 == 1) {
        c[0] = strip[k];
      } else {
        c[1] = strip[k];
      }
    }
  }
}

}  // namespace vantre
