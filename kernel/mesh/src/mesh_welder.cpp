/*
 * Gathers triangles from several sources into one mesh and returns it as flat arrays. They enter
 * through AddTriangle3P, which silently skips triangles with unusable or coinciding corners;
 * welding waits until Finish.
 */
#include "kernel/mesh/vantre_mesh_welder.h"

VantreMeshWelder::VantreMeshWelder() : merged_(&normals_) { merged_.BeginMesh(); }

void VantreMeshWelder::AddTriangle(const float p[9]) { merged_.AddTriangle3P(p); }

void VantreMeshWelder::AddMesh(VantreTriMeshData& mesh) {
  // A finished mesh has freed its triangles; this rebuilds them from the strips, so the mesh
  // passed in is modified.
  mesh.EnsureConnectivity();
  const std::vector<VantreMeshVector>& vertices = mesh.Vertices();
  for (const VantreTriangle& t : mesh.Triangles()) {
    float p[9];
    for (int c = 0; c < 3; ++c) {
      const VantreMeshVector& v = vertices[t.vertex[c]];
      p[3 * c] = v.x, p[3 * c + 1] = v.y, p[3 * c + 2] = v.z;
    }
    merged_.AddTriangle3P(p);
  }
}

VantreWeldedMesh VantreMeshWelder::Finish(float tolerance) && {
  merged_.Finish(tolerance);
  // Finish ends by freeing the triangles, so without this rebuild corners would stay empty.
  merged_.EnsureConnectivity();
  VantreWeldedMesh out;
  out.points.reserve(3 * merged_.Vertices().size());
  out.corners.reserve(3 * merged_.Triangles().size());
  for (const VantreMeshVector& v : merged_.Vertices()) out.points.insert(out.points.end(), {v.x, v.y, v.z});
  for (const VantreTriangle& t : merged_.Triangles())
    out.corners.insert(out.corners.end(), {t.vertex[0], t.vertex[1], t.vertex[2]});
  return out;
}
