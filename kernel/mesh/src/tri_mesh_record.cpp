// The geometry body of the native triangle-mesh record.
#include <bit>
#include <cstring>
#include <span>

#include "kernel/mesh/vantre_record_versions.h"
#include "kernel/mesh/vantre_record_writer.h"
#include "kernel/mesh/vantre_tri_mesh_data.h"

namespace {

// Stores v little-endian at p; returns the position just after it.
template <typename T>
uint8_t* Put(uint8_t* p, T v) {
  static_assert(std::endian::native == std::endian::little, "records are little-endian");
  // Copied bytewise because p is often unaligned, for example just after a strip's two-byte
  // length.
  std::memcpy(p, &v, sizeof v);
  return p + sizeof v;
}

template <typename IndexT>
uint8_t* PutPairs(uint8_t* p, std::span<const VantreStripPair> strip) {
  for (const auto& pair : strip) {
    p = Put(p, static_cast<IndexT>(pair.vertex));
    p = Put(p, pair.normal);
  }
  return p;
}

}  // namespace

void VantreTriMeshData::WriteBody(VantreRecordWriter& out) {
  static_assert(sizeof(VantreMeshVector) == 12, "vertices are stored as three packed floats");
  const size_t v = vertices_.size();
  const bool shortIndices = v <= vantre::kLargestShortIndexedMesh;
  // Two or four bytes of vertex index plus four of normal index. The width is not stored:
  // ReadStrips derives it from the vertex count with the same limit.
  const size_t pairBytes = shortIndices ? 6 : 8;
  out.U32(static_cast<uint32_t>(v));
  out.Bytes(vertices_.data(), 12 * v);
  out.U32(static_cast<uint32_t>(StripCount()));
  // Strips are encoded into a chunk that goes to the writer when full.
  constexpr size_t kChunk = size_t{256} << 10;
  // The flush test runs after a strip is encoded, so a strip can start at byte kChunk - 1 at the
  // latest and must still fit whole: two length bytes plus the longest run of pairs.
  std::vector<uint8_t> chunk(kChunk + 2 + pairBytes * VantreTriMeshData::kMaxStripPairs);
  uint8_t* p = chunk.data();
  for (size_t s = 0; s < StripCount(); ++s) {
    const auto strip = Strip(s);
    p = Put(p, static_cast<uint16_t>(strip.size()));  // strips never exceed kMaxStripPairs
    p = shortIndices ? PutPairs<uint16_t>(p, strip) : PutPairs<uint32_t>(p, strip);
    if (static_cast<size_t>(p - chunk.data()) >= kChunk) {
      out.Bytes(chunk.data(), static_cast<size_t>(p - chunk.data()));
      p = chunk.data();
    }
  }
  // Sends what remains since the last flush.
  out.Bytes(chunk.data(), static_cast<size_t>(p - chunk.data()));
  if (cornerColours_.empty()) {
    out.U8(0);
    return;
  }
  out.U8(1);
  // Counts triangles, not colours: 12 entries are written as 4, followed by 48 bytes.
  out.U32(static_cast<uint32_t>(cornerColours_.size() / 3));
  out.Bytes(cornerColours_.data(), 4 * cornerColours_.size());
}
