// The geometry body of the native triangle-mesh record.
#include <cstring>

#include "kernel/mesh/vantre_tri_mesh_data.h"

namespace {

constexpr size_t kLargestShortIndexedMesh = 65534;

void Put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutFloat(std::vector<uint8_t>& out, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  Put(out, v, 4);
}

}  // namespace

void VantreTriMeshData::WriteBody(std::vector<uint8_t>& out) {
  const size_t v = vertices_.size();
  const int indexBytes = v <= kLargestShortIndexedMesh ? 2 : 4;
  out.reserve(out.size() + 8 + 12 * v + (2 + 4 + indexBytes) * stripPairs_.size() + 2 * StripCount() + 5 +
              4 * cornerColours_.size());
  Put(out, static_cast<uint32_t>(v), 4);
  for (const auto& p : vertices_) {
    PutFloat(out, p.x);
    PutFloat(out, p.y);
    PutFloat(out, p.z);
  }
  Put(out, static_cast<uint32_t>(StripCount()), 4);
  for (size_t s = 0; s < StripCount(); ++s) {
    const auto strip = Strip(s);
    Put(out, static_cast<uint32_t>(strip.size()), 2);  // strips never exceed kMaxStripPairs
    for (const auto& pair : strip) {
      Put(out, pair.vertex, indexBytes);
      Put(out, pair.normal, 4);
    }
  }
  if (cornerColours_.empty()) {
    out.push_back(0);
    return;
  }
  out.push_back(1);
  Put(out, static_cast<uint32_t>(cornerColours_.size() / 3), 4);
  for (uint32_t c : cornerColours_) Put(out, c, 4);
}
