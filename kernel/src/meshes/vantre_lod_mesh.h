// VantreLodMesh: one reduced mesh of a level of detail: a vertex array and
// triangle strips of (vertex index, normal index) pairs whose normals live
// in the scene's normal table (not owned; it outlives the mesh). Made from
// the decimator's arrays or read from a part record; copies are deep.
//
//   VantreLodMesh mesh(&sceneNormals);
//   mesh.FromArrays(points, pointCount, normals, stripCount, lengths, pairs);
//   mesh.WriteRecord(out);      // 20, vertices, strips with u32 indices
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "kernel/mesh/mesh_vector.h"
#include "kernel/mesh/vantre_normal_table.h"
#include "kernel/mesh/vantre_record_context.h"
#include "kernel/mesh/vantre_record_reader.h"
#include "kernel/mesh/vantre_record_writer.h"
#include "kernel/mesh/vantre_tri_mesh_data.h"

class VantreLodMesh {
 public:
  using Strip = std::vector<VantreStripPair>;
  static constexpr uint8_t kTag = 20;

  explicit VantreLodMesh(VantreNormalTable* table) : table_(table) {}

  // Appends the decimator's output: pointCount points (3 f32 each);
  // stripCount strips of stripLengths[i] entries, each entry two u32 in
  // stripData (point index, index of a normal of 3 f32 in normals). Every
  // normal is entered into the table (equal ones share an entry; one
  // shorter than 1e-6 gets x = 1). False, and nothing appended, when an
  // entry names a point past pointCount; the normal array is the
  // decimator's and holds every normal its entries name.
  bool FromArrays(const float* points, uint32_t pointCount, const float* normals, uint32_t stripCount,
                  const uint32_t* stripLengths, const uint32_t* stripData);
  void Clear();

  // 20, u32 V, V x 3 f32, u32 S, per strip u32 n and n (u32 vertex, u32 normal).
  void WriteRecord(VantreRecordWriter& out) const;
  // Appends one stored mesh in the layout of context.version. Normal
  // indices are mapped through the context. False, with the reader's error
  // set, on short data or an index past the vertices or the table; the
  // mesh is then incomplete and the caller discards it.
  bool ReadRecord(VantreRecordReader& in, const VantreRecordContext& context);

  // Moves onto a table into which the old one was merged at offset.
  void AdoptNormalTable(VantreNormalTable* table, uint32_t offset);
  // Renumbers the normal indices that are keys of the map (table compaction).
  void RemapNormalIndices(const std::map<uint32_t, uint32_t>& map);

  const std::vector<VantreMeshVector>& vertices() const { return vertices_; }
  const std::vector<Strip>& strips() const { return strips_; }
  const VantreNormalTable* normalTable() const { return table_; }

 private:
  bool ReadStripRecord(VantreRecordReader& in, const VantreRecordContext& context);
  bool ReadCornerRecord(VantreRecordReader& in, const VantreRecordContext& context);
  uint32_t EnterNormal(float x, float y, float z);

  VantreNormalTable* table_;
  std::vector<VantreMeshVector> vertices_;
  std::vector<Strip> strips_;
};
