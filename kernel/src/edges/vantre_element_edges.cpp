// The feature edges the elements hand to their part's connectivity build.
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/parts/scoped_element_lock.h"
#include "kernel/src/parts/vantre_polyline.h"

namespace {

VantreVector AsVector(const VantreMeshVector& v) { return VantreVector::Point(v.x, v.y, v.z); }

}  // namespace

// Each border edge, and each crease edge once: from the triangle met
// first in list order (its neighbour across the edge comes later).
void VantreTriMesh::BuildConnectivity(std::vector<VantreEdgeRecord>& edges) {
  vantre::ScopedElementLock hold(lock());
  if (data_.IsBuilding()) return;
  // Rebuilding the lists classifies edges by the corner normals of the
  // scene's table, which the interface thread may be growing meanwhile.
  VantreNormalTable::ReadScope normals(data_.NormalTable());
  const bool hadLists = !data_.Triangles().empty();
  data_.EnsureConnectivity();
  const std::vector<VantreTriangle>& triangles = data_.Triangles();
  const std::vector<VantreMeshVector>& vertices = data_.Vertices();
  for (uint32_t t = 0; t < triangles.size(); ++t) {
    const VantreTriangle& tri = triangles[t];
    for (int e = 0; e < 3; ++e) {
      const uint32_t across = tri.neighbour[e];
      const bool border = across == VantreTriangle::kNoTriangle;
      if (!border && (across < t || tri.IsSmoothEdge(e))) continue;
      edges.push_back({AsVector(vertices[tri.vertex[e]]), AsVector(vertices[tri.vertex[(e + 1) % 3]]), nullptr});
    }
  }
  // Lists built only for this hand-over are not kept.
  if (!hadLists) data_.ReleaseConnectivity();
}

void VantrePolyLine::BuildConnectivity(std::vector<VantreEdgeRecord>& edges) {
  vantre::ScopedElementLock hold(lock());
  for (size_t i = 0; i + 1 < points_.size(); ++i) edges.push_back({points_[i].point, points_[i + 1].point, nullptr});
}
