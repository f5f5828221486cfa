// One level of detail of a part: its meshes, their record and their normals.
#include "kernel/src/meshes/vantre_lod_level.h"

#include <string>

bool VantreLodLevel::AddMeshFromArrays(const float* points, uint32_t pointCount, const float* normals,
                                       uint32_t stripCount, const uint32_t* stripLengths,
                                       const uint32_t* stripData) {
  // Built as a local and appended only on success, so a failure leaves the level unchanged.
  VantreLodMesh mesh(table_);
  if (!mesh.FromArrays(points, pointCount, normals, stripCount, stripLengths, stripData)) return false;
  meshes_.push_back(std::move(mesh));
  return true;
}

void VantreLodLevel::WriteRecord(VantreRecordWriter& out) const {
  for (const VantreLodMesh& mesh : meshes_) {
    // No mesh count is stored: the tag before each mesh and the closing one tell ReadRecord when
    // to stop. An empty level writes just the closing tag.
    out.U8(kBeginMesh);
    mesh.WriteRecord(out);
  }
  out.U8(kEndLevel);
}

bool VantreLodLevel::ReadRecord(VantreRecordReader& in, VantreRecordContext& context) {
  // The old meshes go before anything is read, so a failed read does not bring them back.
  meshes_.clear();
  for (;;) {
    // Taken before the tag is consumed, so the error names the byte of the tag itself.
    const uint64_t at = in.offset();
    uint8_t tag = 0;
    if (!in.U8(tag)) return false;
    if (tag == kEndLevel) return true;
    if (tag != kBeginMesh)
      return in.Fail("unknown record tag " + std::to_string(tag) + " inside a level of detail at byte " +
                     std::to_string(at));
    VantreLodMesh mesh(table_);
    if (!mesh.ReadRecord(in, context)) return false;
    context.levelsFound = true;
    meshes_.push_back(std::move(mesh));
  }
}

void VantreLodLevel::AdoptNormalTable(VantreNormalTable* table, uint32_t offset) {
  // Kept as well as passed on, because meshes added or read later are constructed with table_.
  table_ = table;
  for (VantreLodMesh& mesh : meshes_) mesh.AdoptNormalTable(table, offset);
}

void VantreLodLevel::RemapNormalIndices(const std::map<uint32_t, uint32_t>& map) {
  for (VantreLodMesh& mesh : meshes_) mesh.RemapNormalIndices(map);
}
