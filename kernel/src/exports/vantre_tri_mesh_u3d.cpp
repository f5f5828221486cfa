// The triangle mesh's share of a U3D export: counts, then faces, corner
// normals and positions at the record's running bases.
#include "kernel/mesh/vantre_normal_table.h"
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/parts/scoped_element_lock.h"

using vantre::ScopedElementLock;

// Adds to the record, so several meshes can be counted in a row. Normals are counted per corner
// and not shared: a square of two triangles adds 2 faces, 4 positions and 6 normals.
void VantreTriMesh::CountForExport(VantreU3DMeshData& record) {
  ScopedElementLock hold(lock());
  EnsureLoaded();
  data_.EnsureConnectivity();
  const auto triangles = static_cast<uint32_t>(data_.Triangles().size());
  record.faceCount += triangles;
  record.positionCount += static_cast<uint32_t>(data_.Vertices().size());
  record.normalCount += 3 * triangles;
}

void VantreTriMesh::FillExportMesh(VantreU3DMeshData& record) {
  ScopedElementLock hold(lock());
  EnsureLoaded();
  data_.EnsureConnectivity();
  const auto& triangles = data_.Triangles();
  const auto& vertices = data_.Vertices();
  // The counts were taken in CountForExport; a mesh that changed since
  // (or a record sized for less) writes nothing rather than past the arrays.
  const size_t F = record.faceBase, P = record.positionBase, N = record.normalBase;
  // The bases stay put on this return, so the next mesh fills from the same place and entries left
  // over keep the zeros from Allocate.
  if (F + triangles.size() > record.faceCount || P + vertices.size() > record.positionCount ||
      N + 3 * triangles.size() > record.normalCount)
    return;
  static const std::vector<VantreMeshVector> kNone;
  const auto& normals = table_ ? table_->Normals() : kNone;
  for (size_t k = 0; k < triangles.size(); ++k) {
    const VantreTriangle& t = triangles[k];
    for (int c = 0; c < 3; ++c) {
      // Indices are shifted by the shares already written. With F = 2, P = 4 and N = 6, corner 1
      // of the first triangle lands in slot 7, points to position 4 + t.vertex[1] and uses normal
      // 7.
      const size_t corner = 3 * (F + k) + c;
      const size_t normal = N + 3 * k + c;
      record.positionFaces[corner] = static_cast<uint32_t>(P + t.vertex[c]);
      record.normalFaces[corner] = static_cast<uint32_t>(normal);
      record.diffuseFaces[corner] = record.material;
      // A missing table or an index beyond it falls back to the z axis, so each corner still has a
      // unit normal.
      const VantreMeshVector n = t.normal[c] < normals.size() ? normals[t.normal[c]] : VantreMeshVector(0, 0, 1);
      record.normals[3 * normal] = n.x;
      record.normals[3 * normal + 1] = n.y;
      record.normals[3 * normal + 2] = n.z;
    }
    record.faceMaterials[F + k] = 0;
  }
  for (size_t j = 0; j < vertices.size(); ++j) {
    record.positions[3 * (P + j)] = vertices[j].x;
    record.positions[3 * (P + j) + 1] = vertices[j].y;
    record.positions[3 * (P + j) + 2] = vertices[j].z;
  }
  // Moved only after the whole share is written, since the loops above measure from the old bases.
  record.faceBase += static_cast<uint32_t>(triangles.size());
  record.positionBase += static_cast<uint32_t>(vertices.size());
  record.normalBase += static_cast<uint32_t>(3 * triangles.size());
}
