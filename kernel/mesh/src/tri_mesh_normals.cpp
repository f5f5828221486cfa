// Corner normals from face normals with a crease angle, smooth-edge
// classification, and the whole-mesh edits and measures.
#include <cmath>
#include <cstdint>

#include "kernel/mesh/vantre_tri_mesh_data.h"

namespace {

// Sums the face normals around each vertex that lie within a crease angle, puts the result in the
// shared table_ and stores its index in the triangle corners; mesh-wide edits and measures follow.
// A new threshold angle clears the corner flags, then redoes normals, smooth edges and strips in
// that order. Triangles and strip pairs both hold table indices, so an edit to the normals must
// cover both.
constexpr float kCreaseDivisor = 1.3f;
// Direction d on the front side of a triangle with normal n and corner p0.
bool FacesDirection(const VantreMeshVector& d, const VantreMeshVector& n, const VantreMeshVector& p0) {
  // On paper p0 cancels and leaves d.Dot(n) > 0, but in floats a d that is tiny beside p0 is
  // rounded away first, so simplifying this can change borderline answers.
  return (d + p0).Dot(n) - p0.Dot(n) > 0;
}

}  // namespace

VantreMeshVector VantreTriMeshData::FaceNormal(const VantreTriangle& t) const {
  return VantreMeshVector::FaceNormal(vertices_[t.vertex[0]], vertices_[t.vertex[1]], vertices_[t.vertex[2]]);
}

std::vector<VantreMeshVector> VantreTriMeshData::FaceNormals() const {
  std::vector<VantreMeshVector> faces(triangles_.size());
  for (size_t t = 0; t < triangles_.size(); ++t) faces[t] = FaceNormal(triangles_[t]);
  return faces;
}

void VantreTriMeshData::ComputeSmoothNormals() {
  if (normalsComputed_) return;
  ComputeSmoothNormals(FaceNormals());
}

void VantreTriMeshData::ComputeSmoothNormals(std::span<const VantreMeshVector> faces) {
  VantreNormalTable::WriteScope batch(table_);
  // Tighter than the limit for smooth edges, which takes the whole angle: a threshold of 39 sums
  // only faces within 30.
  const VantreAngleLimit crease(thresholdAngle_ / kCreaseDivisor);
  const auto near = [&crease](const VantreMeshVector& a, const VantreMeshVector& b) { return crease.Below(a, b); };
  for (uint32_t t = 0; t < triangles_.size(); ++t) {
    VantreTriangle& tri = triangles_[t];
    if (tri.flags > 223 || (tri.ownNormals & VantreTriangle::kOwnNormals)) continue;
    const VantreMeshVector& ft = faces[t];
    const VantreMeshVector& p0 = vertices_[tri.vertex[0]];
    for (int c = 0; c < 3; ++c) {
      // A triangle handled earlier may have shared its normal with this corner already.
      if (tri.Has(static_cast<uint8_t>(VantreTriangle::kCornerNormal0 << c))) continue;
      const uint32_t v = tri.vertex[c];
      VantreMeshVector sum = ft;
      // Which of the vertex's first 64 triangles lie within the crease
      // angle, kept for the second loop (more are tested again).
      uint64_t within = 0;
      const auto around = VertexTriangles(v);
      for (size_t k = 0; k < around.size(); ++k) {
        const uint32_t u = around[k];
        if (u != t && near(ft, faces[u])) {
          sum = sum + faces[u];
          if (k < 64) within |= uint64_t{1} << k;
        }
      }
      sum.Normalize();
      const uint32_t m = table_->Insert(sum);
      if (FacesDirection(sum, ft, p0)) {
        tri.normal[c] = m;
        tri.flags |= static_cast<uint8_t>(VantreTriangle::kCornerNormal0 << c);
      }
      for (size_t k = 0; k < around.size(); ++k) {
        const uint32_t u = around[k];
        VantreTriangle& other = triangles_[u];
        // A shift by 64 or more is undefined, so with 70 triangles positions 0 to 63 read the mask
        // and 64 to 69 repeat the angle test.
        const bool isNear = k < 64 ? (within >> k) & 1 : u != t && near(ft, faces[u]);
        if (u == t || (other.ownNormals & VantreTriangle::kOwnNormals) || !isNear ||
            !FacesDirection(sum, faces[u], vertices_[other.vertex[0]]))
          continue;
        const int corner = other.CornerOf(v);
        // Replaces a normal the corner already has: with triangles A, B, C in list order and B
        // near both others but A not near C, B first gets A's index, then C's.
        other.normal[corner] = m;
        other.flags |= static_cast<uint8_t>(VantreTriangle::kCornerNormal0 << corner);
      }
    }
  }
  normalsComputed_ = true;
}

void VantreTriMeshData::RecomputeSmoothEdges() {
  // Each face normal once, not once per edge that asks for it.
  RecomputeSmoothEdges(FaceNormals());
}

void VantreTriMeshData::RecomputeSmoothEdges(std::span<const VantreMeshVector> faces) {
  const VantreAngleLimit threshold(thresholdAngle_);
  for (uint32_t t = 0; t < triangles_.size(); ++t) {
    triangles_[t].flags |= VantreTriangle::kVisited;
    VantreTriangle::ClassifyEdgesByFaces(triangles_, t, threshold, faces, *table_);
  }
  // Stripify and Orient skip triangles that carry this mark, so none may keep it.
  ClearFlag(VantreTriangle::kVisited);
}

bool VantreTriMeshData::SetThresholdAngle(float angle) {
  if (std::fabs(angle - thresholdAngle_) < 0.00001f) return false;
  thresholdAngle_ = angle;
  if (vertices_.empty()) return true;
  EnsureConnectivity();
  for (auto& t : triangles_)
    if (!(t.ownNormals & VantreTriangle::kOwnNormals)) t.flags &= static_cast<uint8_t>(~VantreTriangle::kAllCornerNormals);
  // Both resets are needed: a set corner flag makes the loop skip that corner, and a set
  // normalsComputed_ makes the next call return at once.
  normalsComputed_ = false;
  ComputeSmoothNormals();
  RecomputeSmoothEdges();
  // Strips carry the corner normals and follow the smooth edges.
  Stripify();
  return true;
}

void VantreTriMeshData::RebaseNormals(VantreNormalTable* table, uint32_t offset) {
  // Only indices shift here, so the new table must hold this mesh's normals from offset on: with
  // offset 100, strip index 5 becomes 105.
  table_ = table;
  for (auto& t : triangles_) t.RebaseNormals(offset);
  for (auto& p : stripPairs_) p.normal += offset;
}

void VantreTriMeshData::RemapNormalIndices(const std::map<uint32_t, uint32_t>& map) {
  if (map.empty()) return;
  for (auto& p : stripPairs_) {
    // One lookup per index: if the map sends 3 to 5 and 5 to 7, a 3 ends as 5. Indices not in the
    // map stay.
    const auto it = map.find(p.normal);
    if (it != map.end()) p.normal = it->second;
  }
  for (auto& t : triangles_) t.RemapNormals(map);
}

void VantreTriMeshData::Transform(const double* m) {
  for (auto& v : vertices_) v.TransformPoint(m);
  // Corner and strip normals turn with the mesh; each distinct index maps
  // to one transformed normal.
  std::map<uint32_t, uint32_t> moved;
  VantreNormalTable::WriteScope batch(table_);
  const auto turn = [&](uint32_t n) {
    const auto it = moved.find(n);
    if (it != moved.end()) return it->second;
    // Turns a copy, which leaves the old entry unchanged for others that index it.
    VantreMeshVector d = table_->At(n);
    d.TransformDirection(m);
    const uint32_t index = table_->Insert(d.Normalized());
    moved.emplace(n, index);
    return index;
  };
  for (auto& t : triangles_)
    for (uint32_t& n : t.normal) n = turn(n);
  for (auto& p : stripPairs_) p.normal = turn(p.normal);
}

double VantreTriMeshData::GetArea(const double* m) {
  EnsureConnectivity();
  // Each vertex placed once, not once for every triangle that uses it.
  std::vector<VantreMeshVector> placed = vertices_;
  for (auto& v : placed) v.TransformPoint(m);
  double area = 0;
  for (const auto& t : triangles_)
    area += VantreMeshVector::TriangleArea(placed[t.vertex[0]], placed[t.vertex[1]], placed[t.vertex[2]]);
  return area;
}

size_t VantreTriMeshData::GetTriangleCount() const {
  if (!triangles_.empty()) return triangles_.size();
  size_t count = 0;
  for (size_t s = 0; s + 1 < stripStart_.size(); ++s) {
    const size_t pairs = stripStart_[s + 1] - stripStart_[s];
    // Starts 0, 5, 9 give 3 + 2 = 5 triangles; without the test, a strip of fewer than two pairs
    // would wrap the unsigned difference.
    count += pairs >= 2 ? pairs - 2 : 0;
  }
  return count;
}

void VantreTriMeshData::CollectTriangles(const double* m, std::vector<VantreMeshVector>& out) {
  EnsureConnectivity();
  for (const auto& t : triangles_)
    for (uint32_t v : t.vertex) {
      VantreMeshVector p = vertices_[v];
      p.TransformPoint(m);
      // Appends to what out already holds, three points per triangle, so shared vertices repeat.
      out.push_back(p);
    }
}
