// Finishing of a built mesh and the rebuild of its connectivity from the
// strips. Finish keeps the order of the original steps (weld, degenerate
// removal, linking, smoothing, orientation, strips); each step is a single
// pass or a walk that touches every triangle a bounded number of times.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "kernel/mesh/src/mesh_link.h"
#include "kernel/mesh/src/mesh_weld.h"
#include "kernel/mesh/vantre_tri_mesh_data.h"

VantreTriMeshData::VantreTriMeshData(VantreNormalTable* table) : table_(table) {}

void VantreTriMeshData::Finish(float weldTolerance) {
  if (rawPoints_.empty()) {
    building_ = false;
    triangles_.clear();
    cornerColours_.clear();
    rawNormals_.clear();
    return;
  }
  // The normals go into the shared table in one batch.
  VantreNormalTable::WriteScope batch(*table_);
  table_->BuildGrid();
  WeldRawPoints(weldTolerance);
  RemoveDegenerates();
  BuildVertexLists();
  LinkNeighbours();
  {
    // One face normal per triangle serves smoothing, orientation and the
    // smooth edges (a flipped triangle's is computed again).
    std::vector<VantreMeshVector> faces = FaceNormals();
    if (!normalsComputed_) ComputeSmoothNormals(faces);
    Orient(&faces);
    // Smooth edges decide where strips may continue; without them every
    // strip would hold a single triangle.
    RecomputeSmoothEdges(faces);
  }
  Stripify();
  building_ = false;
  ReleaseConnectivity();
}

void VantreTriMeshData::WeldRawPoints(float tolerance) {
  triangles_.resize(rawPoints_.size() / 3);  // the plain triangles not stored yet
  // Corner c of the raw lists is corner c % 3 of triangle c / 3.
  vertices_ = VantreWeldPoints(
      rawPoints_, tolerance,
      [](void* context, size_t corner, uint32_t vertex) {
        (*static_cast<std::vector<VantreTriangle>*>(context))[corner / 3].vertex[corner % 3] = vertex;
      },
      &triangles_);
  vertices_.shrink_to_fit();  // the weld reserves for fewer repeats than a closed mesh has
  size_t normal = 0;
  for (VantreTriangle& tri : triangles_)
    if (tri.ownNormals & VantreTriangle::kOwnNormals)
      for (uint32_t& n : tri.normal) n = table_->Insert(rawNormals_[normal++]);
  // Assigning {} would only clear: swapping with empty vectors frees.
  std::vector<VantreMeshVector>().swap(rawPoints_);
  std::vector<VantreMeshVector>().swap(rawNormals_);
}

void VantreTriMeshData::RemoveDegenerates() {
  // Removing a triangle never makes another degenerate, so one ordered pass
  // keeps exactly the triangles the repeated scan would keep.
  std::erase_if(triangles_, [](const VantreTriangle& t) { return t.IsDegenerate(); });
}

void VantreTriMeshData::BuildVertexLists() {
  listStart_.assign(vertices_.size() + 1, 0);
  for (const auto& t : triangles_)
    for (uint32_t v : t.vertex) ++listStart_[v + 1];
  for (size_t v = 0; v < vertices_.size(); ++v) listStart_[v + 1] += listStart_[v];
  listEntries_.resize(listStart_.back());
  std::vector<uint32_t> fill(listStart_.begin(), listStart_.end() - 1);
  for (uint32_t t = 0; t < triangles_.size(); ++t)
    for (uint32_t v : triangles_[t].vertex) listEntries_[fill[v]++] = t;
}

void VantreTriMeshData::LinkNeighbours() { VantreLinkNeighbours(triangles_, listStart_, listEntries_); }

void VantreTriMeshData::ClearFlag(uint8_t flag) {
  for (auto& t : triangles_) t.flags &= static_cast<uint8_t>(~flag);
}

std::span<const uint32_t> VantreTriMeshData::VertexTriangles(uint32_t v) const {
  if (v + 1 >= listStart_.size()) return {};
  return {listEntries_.data() + listStart_[v], listEntries_.data() + listStart_[v + 1]};
}

void VantreTriMeshData::ReleaseConnectivity() {
  if (building_) return;
  std::vector<VantreTriangle>().swap(triangles_);
  std::vector<uint32_t>().swap(listStart_);
  std::vector<uint32_t>().swap(listEntries_);
}

size_t VantreTriMeshData::EnsureConnectivity() {
  if (listStart_.size() > 1) return listStart_.size() - 1;
  RebuildFromStrips();
  return listStart_.empty() ? 0 : listStart_.size() - 1;
}

void VantreTriMeshData::RebuildFromStrips() {
  triangles_.clear();
  const bool coloured = !cornerColours_.empty();
  for (size_t s = 0; s + 1 < stripStart_.size(); ++s) {
    const std::span<const VantreStripPair> strip = Strip(s);
    if (strip.size() < 3) continue;
    VantreTriangle work;
    work.ownNormals = VantreTriangle::kOwnNormals;
    for (int c = 0; c < 2; ++c) {
      if (strip[c].vertex >= vertices_.size()) throw std::out_of_range("strip names a vertex past the array");
      work.vertex[c] = strip[c].vertex;
      work.normal[c] = strip[c].normal;
    }
    for (size_t m = 2; m < strip.size(); ++m) {
      if (strip[m].vertex >= vertices_.size())
        throw std::out_of_range("strip " + std::to_string(s) + " names vertex " + std::to_string(strip[m].vertex) +
                                " of " + std::to_string(vertices_.size()));
      work.vertex[2] = strip[m].vertex;
      work.normal[2] = strip[m].normal;
      const uint32_t index = static_cast<uint32_t>(triangles_.size());
      triangles_.push_back(work);
      // A stored colour array may hold fewer entries than the strips have
      // triangles: the ones past its end stay uncoloured.
      if (coloured && 3ull * index + 3 <= cornerColours_.size()) triangles_.back().colour = index;
      const int replaced = (m - 2) % 2 == 0 ? 0 : 1;
      work.vertex[replaced] = strip[m].vertex;
      work.normal[replaced] = strip[m].normal;
    }
  }
  BuildVertexLists();
  LinkNeighbours();
  ClearFlag(VantreTriangle::kVisited);
  RecomputeSmoothEdges();
}
