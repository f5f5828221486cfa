// VantreLodLevel: one level of detail of a part: an ordered list of reduced
// meshes (VantreLodMesh) over the scene's normal table. A part keeps its
// levels most detailed first, builds them through the decimator
// (VantrePart::BuildLods) or reads them with its record, and writes them
// back after its elements. Copies are deep: each level owns its meshes.
//
//   VantreLodLevel level(&sceneNormals);
//   level.AddMeshFromArrays(points, pointCount, normals, stripCount, lengths, pairs);
//   out.U8(16);  level.WriteRecord(out);          // 18, mesh, ..., 19
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "kernel/src/meshes/vantre_lod_mesh.h"

struct IKSGraphics;

class VantreLodLevel {
 public:
  static constexpr uint8_t kBeginLevel = 16;
  static constexpr uint8_t kBeginMesh = 18;
  static constexpr uint8_t kEndLevel = 19;

  explicit VantreLodLevel(VantreNormalTable* table) : table_(table) {}

  // Appends one mesh made from the decimator's arrays (VantreLodMesh::FromArrays);
  // false, and nothing appended, when the arrays are inconsistent.
  bool AddMeshFromArrays(const float* points, uint32_t pointCount, const float* normals, uint32_t stripCount,
                         const uint32_t* stripLengths, const uint32_t* stripData);
  void Clear() { meshes_.clear(); }
  size_t MeshCount() const { return meshes_.size(); }
  const VantreLodMesh& Mesh(size_t i) const { return meshes_[i]; }

  // The level after its leading 16: for each mesh 18 and the mesh record, then 19.
  void WriteRecord(VantreRecordWriter& out) const;
  // Replaces the meshes by the stored level after its 16, up to and
  // including the 19; sets context.levelsFound for each mesh read. False,
  // with the reader's error set, on damaged data (a byte other than 18 or
  // 19 between meshes, or a damaged mesh); the meshes read whole stay.
  bool ReadRecord(VantreRecordReader& in, VantreRecordContext& context);

  void AdoptNormalTable(VantreNormalTable* table, uint32_t offset);

  // --- drawing (src/drawing/vantre_lod_level_draw.cpp) -------------------------
  // Uploads every mesh's strips as one vertex buffer of the renderer and
  // builds the level's own triangle index array (a copied level owns its
  // copy of the array, so levels never free each other's).
  void BuildRenderHandle(IKSGraphics& r);
  // Draws the level in the packed colour (red in the low byte) and alpha,
  // building the vertex buffer first when the renderer does not hold it.
  void Draw(IKSGraphics& r, uint32_t colour, float alpha);
  uint32_t renderHandle() const { return renderHandle_; }
  const std::vector<int32_t>& indices() const { return indices_; }
  void RemapNormalIndices(const std::map<uint32_t, uint32_t>& map);

 private:
  VantreNormalTable* table_;
  std::vector<VantreLodMesh> meshes_;
  uint32_t renderHandle_ = 0;
  std::vector<int32_t> indices_;
};
