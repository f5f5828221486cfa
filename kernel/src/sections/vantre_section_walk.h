// The mesh's section walk, shared by the section writers, the section
// measures and the picks:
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
// - WalkSection: the segment (X1, X2), in mesh coordinates, in which the
//   plane cuts each strip triangle, in strip and triangle order. A corner is
//   above the plane under the strict rule when n . p + d > 1e-6 (the XML and
//   the metafile), under the closed rule when it is >= 0 (length, picks);
//   a triangle is cut when its corners are not all on one side. Along the
//   corner edges E0 = P1 - P0, E1 = P2 - P1, E2 = P0 - P2 (normalised, or
//   plain for the length) the first k whose corners k, k+1 share a side
//   marks the lone corner k+2: X1 lies on the edge from corner k+1 to it,
//   X2 on the edge from it to corner k. Segments are neither joined nor
//   merged; a degenerate triangle gives a segment of length 0.
// - VantreSectionFrame: the 2D frame in the world section plane in which
//   segments of every instance are reported (origin the plane point; u, v
//   from the normal and the axis it is least along).
//
//   VantreSectionFrame frame(element.sectionPoint(), element.sectionNormal());
//   vantre::WalkSection(mesh.data(), plane, VantreSectionSide::kStrict, VantreSectionEdges::kNormalized,
//                       [&](const VantreMeshVector& a, const VantreMeshVector& b) { ... });
//
// The caller holds the element lock and has paged the mesh in.
#pragma once

#include "kernel/mesh/vantre_tri_mesh_data.h"
#include "kernel/src/parts/vantre_basic_element.h"

struct VantreMeshPlane {
  VantreVector n;
  float d = 0.0f;
  // n . p + d in double.
  double Value(float x, float y, float z) const {
    return static_cast<double>(n.x) * x + static_cast<double>(n.y) * y + static_cast<double>(n.z) * z + d;
  }
};

enum class VantreSectionSide { kStrict, kClosed };
enum class VantreSectionEdges { kNormalized, kPlain };

class VantreSectionFrame {
 public:
  // From the world plane: h = -x when |n.x| is the smallest component
  // (ties to x, then y), else -y, else -z; u = unit(n x h), v = unit(n x u).
  VantreSectionFrame(const VantreVector& point, const VantreVector& normal);
  // Plane coordinates ((X - O) . u, (X - O) . v) of a world point.
  void PlaneCoordinates(const VantreVector& world, float& u, float& v) const;
  const VantreVector& u() const { return u_; }
  const VantreVector& v() const { return v_; }

 private:
  VantreVector origin_, u_, v_;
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

// The cut of one triangle, with the corners' sides already known.
inline void CutTriangle(const VantreMeshVector* p, const bool* above, const VantreMeshPlane& plane,
                        VantreSectionEdges edges, VantreMeshVector& x1, VantreMeshVector& x2) {
  VantreMeshVector e[3] = {p[1] - p[0], p[2] - p[1], p[0] - p[2]};
  if (edges == VantreSectionEdges::kNormalized)
    for (auto& edge : e) edge.Normalize();
  int k = 0;
  while (k < 2 && above[k] != above[(k + 1) % 3]) ++k;
  const auto along = [&](int i, VantreMeshVector& out) {
    const VantreMeshVector& c = p[i];
    const VantreMeshVector& d = e[i];
    const float t = -(plane.n.x * c.x + plane.n.y * c.y + plane.n.z * c.z + plane.d) /
                    (plane.n.x * d.x + plane.n.y * d.y + plane.n.z * d.z);
    out = VantreMeshVector(c.x + t * d.x, c.y + t * d.y, c.z + t * d.z);
  };
  along((k + 1) % 3, x1);
  along((k + 2) % 3, x2);
}

template <class Visit>
void WalkSection(const VantreTriMeshData& data, const VantreMeshPlane& plane, VantreSectionSide side,
                 VantreSectionEdges edges, Visit&& visit) {
  const auto& vertices = data.Vertices();
  const bool strict = side == VantreSectionSide::kStrict;
  ForEachStripTriangle(data, [&](const VantreStripPair* c) {
    const VantreMeshVector p[3] = {vertices[c[0].vertex], vertices[c[1].vertex], vertices[c[2].vertex]};
    bool above[3];
    for (int i = 0; i < 3; ++i) {
      const double s = plane.Value(p[i].x, p[i].y, p[i].z);
      above[i] = strict ? s > 1e-6 : s >= 0.0;
    }
    if (above[0] == above[1] && above[1] == above[2]) return;
    VantreMeshVector x1, x2;
    CutTriangle(p, above, plane, edges, x1, x2);
    visit(x1, x2);
  });
}

}  // namespace vantre
