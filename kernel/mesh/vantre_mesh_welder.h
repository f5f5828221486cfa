// VantreMeshWelder: triangles from any number of sources welded into one
// indexed mesh, the form the mesh decimator takes (a part's meshes before
// its levels of detail are made). The weld is the mesh layer's own
// (VantreTriMeshData::Finish): points closer than the tolerance become one
// and triangles that collapse go. Normals go to a table of the welder's
// own; they are not the scene's concern.
//
//   VantreMeshWelder welder;
//   welder.AddTriangle(p);                     // nine floats
//   welder.AddMesh(element.data());            // under the element's lock
//   VantreWeldedMesh mesh = std::move(welder).Finish(VantrePointTolerance());
//   decimator->SetTriangleData(mesh.points.data(), ..., mesh.corners.data(), ...);
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kernel/mesh/vantre_normal_table.h"
#include "kernel/mesh/vantre_tri_mesh_data.h"

struct VantreWeldedMesh {
  std::vector<float> points;      // x, y, z per point
  std::vector<uint32_t> corners;  // three point indices per triangle
  size_t TriangleCount() const { return corners.size() / 3; }
};

class VantreMeshWelder {
 public:
  VantreMeshWelder();
  VantreMeshWelder(const VantreMeshWelder&) = delete;
  VantreMeshWelder& operator=(const VantreMeshWelder&) = delete;

  void AddTriangle(const float p[9]);
  // Every triangle of a finished mesh (its connectivity is rebuilt when
  // released, so the caller holds whatever guards the mesh).
  void AddMesh(VantreTriMeshData& mesh);
  // Welds what was added; the welder is spent.
  VantreWeldedMesh Finish(float tolerance) &&;

 private:
  VantreNormalTable normals_;
  VantreTriMeshData merged_;
};
