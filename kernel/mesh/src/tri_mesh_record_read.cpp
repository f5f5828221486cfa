// Reading the stored geometry bodies of triangle meshes: the strip form of
// current files and the triangle form of older ones.
//
// The stored form has no lengths or checksums, so every count is taken from
// the data through the checked reader (short data fail instead of
// allocating what a count claims), and every index is checked against the
// vertex array and the normal table before the mesh keeps it: drawing and
// connectivity index those arrays without further tests.
#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "kernel/mesh/vantre_record_versions.h"
#include "kernel/mesh/vantre_tri_mesh_data.h"

namespace {

uint32_t Word(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
  return v;
}

float AsFloat(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

}  // namespace

bool VantreTriMeshData::CheckedNormal(VantreRecordReader& in, uint32_t index, uint32_t& out) const {
  if (index >= table_->Count())
    return in.Fail("normal index " + std::to_string(index) + " lies past the normal table of " +
                   std::to_string(table_->Count()) + " before record byte " + std::to_string(in.offset()));
  out = index;
  return true;
}

bool VantreTriMeshData::ReadVertices(VantreRecordReader& in) {
  static_assert(sizeof(VantreMeshVector) == 12);
  uint32_t count = 0;
  return in.U32(count) && in.Array(vertices_, count);
}

bool VantreTriMeshData::ReadBody(VantreRecordReader& in, const VantreRecordContext& context) {
  if (!ReadVertices(in) || !ReadStrips(in, context)) return false;
  stripsBuilt_ = true;
  uint8_t flag = 0;
  if (!in.U8(flag)) return false;
  if (flag == 0) return true;
  uint32_t triangles = 0;
  return in.U32(triangles) && in.Array(cornerColours_, 3 * size_t{triangles});
}

namespace {

// Appends n stored pairs (vertex index of IndexT, u32 normal index) to
// out; returns the position of the first pair with an index out of range
// (the pairs before it are appended), or n.
template <typename IndexT>
size_t DecodePairs(const uint8_t* bytes, size_t n, size_t vertexCount, size_t normalCount,
                   const VantreRecordContext& context, bool mapped, std::vector<VantreStripPair>& out) {
  constexpr size_t kPairBytes = sizeof(IndexT) + 4;
  for (size_t k = 0; k < n; ++k) {
    IndexT vertex;
    uint32_t normal;
    std::memcpy(&vertex, bytes + k * kPairBytes, sizeof vertex);
    std::memcpy(&normal, bytes + k * kPairBytes + sizeof vertex, sizeof normal);
    if (mapped) normal = context.MapNormal(normal);
    if (vertex >= vertexCount || normal >= normalCount) return k;
    out.push_back({vertex, normal});
  }
  return n;
}

}  // namespace

bool VantreTriMeshData::ReadStrips(VantreRecordReader& in, const VantreRecordContext& context) {
  static_assert(std::endian::native == std::endian::little, "stored indices are little-endian");
  uint32_t strips = 0;
  if (!in.U32(strips)) return false;
  const bool shortIndices = vertices_.size() <= vantre::kLargestShortIndexedMesh;
  const size_t pairBytes = shortIndices ? 6 : 8;
  const size_t vertexCount = vertices_.size();
  const size_t normalCount = table_->Count();
  const bool mapped = context.normalMap != nullptr && !context.normalMap->empty();
  // Room for the usual two pairs per vertex: bounded by the vertices
  // already read, never by a count the data may not back.
  stripPairs_.reserve(stripPairs_.size() + 2 * vertexCount + 2 * std::min<size_t>(strips, vertexCount));
  std::vector<uint8_t> copy;
  for (uint32_t s = 0; s < strips; ++s) {
    uint16_t length = 0;
    if (!in.U16(length)) return false;
    // Decoded in place when the reader holds the strip, else from a copy.
    const uint8_t* bytes = in.Take(length * pairBytes);
    if (bytes == nullptr) {
      copy.clear();
      if (!in.Array(copy, length * pairBytes)) return false;
      bytes = copy.data();
    }
    const size_t first = stripPairs_.size();
    const size_t good =
        shortIndices ? DecodePairs<uint16_t>(bytes, length, vertexCount, normalCount, context, mapped, stripPairs_)
                     : DecodePairs<uint32_t>(bytes, length, vertexCount, normalCount, context, mapped, stripPairs_);
    if (good < length) {
      const uint8_t* p = bytes + good * pairBytes;
      const uint32_t vertex = Word(p, shortIndices ? 2 : 4);
      const uint32_t normal = context.MapNormal(Word(p + pairBytes - 4, 4));
      stripPairs_.resize(first);
      if (vertex >= vertexCount)
        return in.Fail("strip " + std::to_string(s) + " names vertex " + std::to_string(vertex) + " of " +
                       std::to_string(vertexCount) + " before record byte " + std::to_string(in.offset()));
      uint32_t unused = 0;
      return CheckedNormal(in, normal, unused);
    }
    stripStart_.push_back(static_cast<uint32_t>(stripPairs_.size()));
  }
  return true;
}

bool VantreTriMeshData::ReadTriangleBody(VantreRecordReader& in, const VantreRecordContext& context) {
  uint32_t count = 0;
  if (!in.U32(count) || !ReadTriangles(in, context, count)) return false;
  BuildVertexLists();
  ClearFlag(VantreTriangle::kVisited | VantreTriangle::kLinked);
  LinkNeighbours();
  ClearFlag(VantreTriangle::kVisited);
  RecomputeSmoothEdges();
  if (context.version >= vantre::kInstanceAppearanceVersion) {
    uint8_t flag = 0;
    if (!in.U8(flag)) return false;
    if (flag != 0) {
      if (!in.Array(cornerColours_, 3 * size_t{count})) return false;
      for (uint32_t t = 0; t < triangles_.size(); ++t) triangles_[t].colour = t;
    }
  }
  Stripify();
  ReleaseConnectivity();
  return true;
}

bool VantreTriMeshData::ReadTriangles(VantreRecordReader& in, const VantreRecordContext& context,
                                      uint32_t count) {
  // Indexed entries: three normal indices, then three vertex indices. Older
  // entries: three f32 normals (nine words), then three vertex indices.
  const bool indexed = context.version >= vantre::kIndexedTriangleVersion;
  const size_t words = indexed ? 6 : 12;
  const size_t vertexAt = indexed ? 3 : 9;
  // Older entries put their normals into the shared table in one batch.
  VantreNormalTable::WriteScope batch(indexed ? nullptr : table_);
  if (!indexed) table_->BuildGrid();
  std::vector<uint32_t> entries;
  if (!in.Array(entries, words * count)) return false;
  triangles_.reserve(count);  // backed by the entries just read
  for (uint32_t t = 0; t < count; ++t) {
    const uint32_t* e = entries.data() + words * t;
    VantreTriangle tri;
    tri.ownNormals = VantreTriangle::kOwnNormals;
    for (int c = 0; c < 3; ++c) {
      tri.vertex[c] = e[vertexAt + c];
      if (tri.vertex[c] >= vertices_.size())
        return in.Fail("triangle " + std::to_string(t) + " names vertex " + std::to_string(tri.vertex[c]) +
                       " of " + std::to_string(vertices_.size()) + " before record byte " + std::to_string(in.offset()));
      if (indexed) {
        if (!CheckedNormal(in, context.MapNormal(e[c]), tri.normal[c])) return false;
      } else {
        VantreMeshVector n(AsFloat(e[3 * c]), AsFloat(e[3 * c + 1]), AsFloat(e[3 * c + 2]));
        n.Normalize();
        tri.normal[c] = table_->Insert(n);
      }
    }
    triangles_.push_back(tri);
  }
  return true;
}

bool VantreTriMeshData::SetCornerColours(std::span<const uint32_t> colours) {
  if (building_) return false;
  // The list is rebuilt from the strips when next needed, in the order the
  // colours follow, with each triangle pointing at its own three.
  ReleaseConnectivity();
  if (colours.size() != 3 * GetTriangleCount()) return false;
  cornerColours_.assign(colours.begin(), colours.end());
  return true;
}
