// Reduced meshes of the levels of detail: made from the decimator's arrays,
// written in the strip layout, read in the strip and the older corner layouts.
#include "kernel/src/meshes/vantre_lod_mesh.h"

#include <cstring>
#include <string>

#include "kernel/mesh/vantre_record_versions.h"

namespace {

// The older corner record: v < 930 files put 16 bytes in front of it; each
// corner takes six words (normal x, y, z, point x, y, z).
constexpr size_t kOldLeadBytes = 16;
constexpr size_t kCornerWords = 6;

// The stored corner words are all read as u32; memcpy reinterprets the bits, where a pointer cast
// would break the aliasing rules.
float AsFloat(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

}  // namespace

// Normalizing first lets normals that differ only in length share an entry. table_ must be set:
// ReadRecord checks that, FromArrays leaves it to its caller.
uint32_t VantreLodMesh::EnterNormal(float x, float y, float z) {
  VantreMeshVector n(x, y, z);
  n.Normalize();
  return table_->Insert(n);
}

bool VantreLodMesh::FromArrays(const float* points, uint32_t pointCount, const float* normals,
                               uint32_t stripCount, const uint32_t* stripLengths, const uint32_t* stripData) {
  size_t entries = 0;
  for (uint32_t s = 0; s < stripCount; ++s) entries += stripLengths[s];
  // The whole input is checked before the first append, so a refusal leaves the mesh as it was.
  for (size_t k = 0; k < entries; ++k)
    if (stripData[2 * k] >= pointCount) return false;
  const size_t first = vertices_.size();
  for (uint32_t i = 0; i < pointCount; ++i)
    vertices_.emplace_back(points[3 * i], points[3 * i + 1], points[3 * i + 2]);
  // k runs on across strips, because their entries lie end to end: after strips of 4 and 3 entries
  // the third starts at entry 7, word 14.
  size_t k = 0;
  VantreNormalTable::WriteScope batch(table_);
  for (uint32_t s = 0; s < stripCount; ++s) {
    Strip strip(stripLengths[s]);
    for (VantreStripPair& pair : strip) {
      const float* n = normals + 3 * size_t{stripData[2 * k + 1]};
      // Point indices count from this call's own points. With 100 vertices already held, point 5
      // is stored as 105.
      pair = {static_cast<uint32_t>(first + stripData[2 * k]), EnterNormal(n[0], n[1], n[2])};
      ++k;
    }
    strips_.push_back(std::move(strip));
  }
  return true;
}

// The table pointer stays, so the mesh can be filled again.
void VantreLodMesh::Clear() {
  vertices_ = {};
  strips_ = {};
}

void VantreLodMesh::WriteRecord(VantreRecordWriter& out) const {
  out.U8(kTag);
  out.U32(static_cast<uint32_t>(vertices_.size()));
  // Vertices go out as raw memory, which relies on the 12-byte vector that ReadStripRecord
  // asserts.
  out.Bytes(vertices_.data(), vertices_.size() * sizeof(VantreMeshVector));
  out.U32(static_cast<uint32_t>(strips_.size()));
  for (const Strip& strip : strips_) {
    out.U32(static_cast<uint32_t>(strip.size()));
    for (const VantreStripPair& pair : strip) {
      out.U32(pair.vertex);
      out.U32(pair.normal);
    }
  }
}

bool VantreLodMesh::ReadRecord(VantreRecordReader& in, const VantreRecordContext& context) {
  // Both layouts need the table: one checks indices against its count, the other inserts normals
  // into it.
  if (!table_) return in.Fail("a level mesh is read without a normal table");
  return context.version >= vantre::kStripVersion ? ReadStripRecord(in, context) : ReadCornerRecord(in, context);
}

bool VantreLodMesh::ReadStripRecord(VantreRecordReader& in, const VantreRecordContext& context) {
  static_assert(sizeof(VantreMeshVector) == 12 && sizeof(VantreStripPair) == 8);
  uint8_t tag = 0;
  uint32_t vertexCount = 0, stripCount = 0;
  // Stored indices name the record's own vertices, which follow any held before.
  const size_t first = vertices_.size();
  if (!in.U8(tag) || !in.U32(vertexCount) || !in.Array(vertices_, vertexCount) || !in.U32(stripCount)) return false;
  for (uint32_t s = 0; s < stripCount; ++s) {
    uint32_t length = 0;
    Strip strip;
    if (!in.U32(length) || !in.Array(strip, length)) return false;
    for (VantreStripPair& pair : strip) {
      // Mapping comes before the range test, since the table's count bounds the mapped index and
      // not the stored one.
      pair.normal = context.MapNormal(pair.normal);
      if (pair.vertex >= vertexCount || pair.normal >= table_->Count())
        return in.Fail("level mesh strip " + std::to_string(s) + " names vertex " + std::to_string(pair.vertex) +
                       " and normal " + std::to_string(pair.normal) + " (of " + std::to_string(vertexCount) +
                       " and " + std::to_string(table_->Count()) + ") before byte " + std::to_string(in.offset()));
      // Shifted only after the check against the record's own count. With 100 vertices held and 50
      // read, stored index 49 becomes 149, while 50 is refused.
      pair.vertex += static_cast<uint32_t>(first);
    }
    strips_.push_back(std::move(strip));
  }
  return true;
}

bool VantreLodMesh::ReadCornerRecord(VantreRecordReader& in, const VantreRecordContext& context) {
  if (context.version < vantre::kInstanceAppearanceVersion && !in.Skip(kOldLeadBytes)) return false;
  uint8_t tag = 0;
  uint32_t wordCount = 0, lengthCount = 0;
  std::vector<uint32_t> words, lengths;
  if (!in.U8(tag) || !in.U32(wordCount) || !in.Array(words, wordCount) || !in.U32(lengthCount) ||
      !in.Array(lengths, lengthCount))
    return false;
  // Strips take their corners in turn; the first length that is not
  // positive ends the list.
  size_t at = 0;
  for (uint32_t stored : lengths) {
    // Read as signed, so a stored 0xFFFFFFFF is -1 and ends the list.
    const int32_t length = static_cast<int32_t>(stored);
    if (length <= 0) break;
    // at never passes words.size(), so the subtraction cannot wrap. Of 60 words, a strip of 7
    // corners takes 42; the 18 left hold a strip of 3 but not one of 4.
    if (kCornerWords * static_cast<size_t>(length) > words.size() - at)
      return in.Fail("a level mesh strip of " + std::to_string(length) + " corners runs past its " +
                     std::to_string(words.size() / kCornerWords) + " stored corners before byte " +
                     std::to_string(in.offset()));
    Strip strip;
    for (int32_t k = 0; k < length; ++k, at += kCornerWords) {
      const uint32_t* w = words.data() + at;
      // Each corner gets a vertex of its own, even where points coincide, so the index is simply
      // that of the vertex just added.
      vertices_.emplace_back(AsFloat(w[3]), AsFloat(w[4]), AsFloat(w[5]));
      strip.push_back({static_cast<uint32_t>(vertices_.size() - 1), EnterNormal(AsFloat(w[0]), AsFloat(w[1]), AsFloat(w[2]))});
    }
    strips_.push_back(std::move(strip));
  }
  return true;
}

// Call it once per merge, as each call shifts again: normal 7 merged at offset 500 becomes 507.
void VantreLodMesh::AdoptNormalTable(VantreNormalTable* table, uint32_t offset) {
  table_ = table;
  for (Strip& strip : strips_)
    for (VantreStripPair& pair : strip) pair.normal += offset;
}

void VantreLodMesh::RemapNormalIndices(const std::map<uint32_t, uint32_t>& map) {
  for (Strip& strip : strips_) {
    for (VantreStripPair& pair : strip) {
      // Each index is looked up once and chains are not followed: with 3 to 1 and 1 to 0 in the
      // map, 3 becomes 1.
      const auto it = map.find(pair.normal);
      if (it != map.end()) pair.normal = it->second;
    }
  }
}
