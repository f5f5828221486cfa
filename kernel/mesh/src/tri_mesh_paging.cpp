// Freeing and restoring a mesh's geometry around a stay in a cache file.
#include "kernel/mesh/vantre_tri_mesh_data.h"

// Frees a mesh's arrays by swapping them with empty temporaries, since clear() may keep the
// capacity, and later moves stored arrays back in, dropping triangles and vertex lists; nothing is
// freed while building_ is set.
void VantreTriMeshData::ReleaseGeometry() {
  if (building_) return;
  std::vector<VantreMeshVector>().swap(vertices_);
  std::vector<VantreTriangle>().swap(triangles_);
  std::vector<uint32_t>().swap(listStart_);
  std::vector<uint32_t>().swap(listEntries_);
  std::vector<VantreStripPair>().swap(stripPairs_);
  stripStart_.assign(1, 0);
  stripStart_.shrink_to_fit();
}

void VantreTriMeshData::RestoreGeometry(std::vector<VantreMeshVector> vertices, std::vector<VantreStripPair> pairs,
                                        std::vector<uint32_t> starts) {
  vertices_ = std::move(vertices);
  stripPairs_ = std::move(pairs);
  stripStart_ = std::move(starts);
  // The leading 0 is needed even without strips: AppendStrip pushes only end positions.
  if (stripStart_.empty()) stripStart_.assign(1, 0);
  triangles_.clear();
  listStart_.clear();
  listEntries_.clear();
}

void VantreTriMeshData::ReleaseVertices() {
  if (building_) return;
  // The strip pairs stay and index this array, so RestoreVertices needs the same vertex order.
  std::vector<VantreMeshVector>().swap(vertices_);
  std::vector<VantreTriangle>().swap(triangles_);
  std::vector<uint32_t>().swap(listStart_);
  std::vector<uint32_t>().swap(listEntries_);
}

void VantreTriMeshData::RestoreVertices(std::vector<VantreMeshVector> vertices) {
  vertices_ = std::move(vertices);
  triangles_.clear();
  listStart_.clear();
  listEntries_.clear();
}
