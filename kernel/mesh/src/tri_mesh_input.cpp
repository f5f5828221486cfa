// Triangle input of a mesh being built: single triangles with and without
// normals and the two bulk forms. Nothing here welds or indexes; the raw
// lists grow in step (three points, optional three normals and three
// colours per accepted triangle) and Finish turns them into the mesh.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <utility>

#include "kernel/mesh/vantre_tri_mesh_data.h"

namespace {

constexpr float kMaxCoordinate = 1e20f;
constexpr float kMinNormalSquared = 1e-10f;
constexpr float kMinCheckedNormalSquared = 0.001f;
constexpr float kMaxNormalAngle = 45.0f;
constexpr float kMaxCheckedNormalAngle = 50.0f;
constexpr size_t kFirstTriangles = 256;

bool UsableValue(float v) { return std::isfinite(v) && std::fabs(v) < kMaxCoordinate; }

bool UsablePoints(const float p[9]) {
  for (int i = 0; i < 9; ++i)
    if (!UsableValue(p[i])) return false;
  return true;
}

void ToPoints(const float p[9], VantreMeshVector out[3]) {
  for (int c = 0; c < 3; ++c) out[c] = {p[3 * c], p[3 * c + 1], p[3 * c + 2]};
}

bool AnyCornersEqual(const VantreMeshVector p[3], float tolerance) {
  return VantreMeshVector::IsEqual(p[0], p[1], tolerance) || VantreMeshVector::IsEqual(p[1], p[2], tolerance) ||
         VantreMeshVector::IsEqual(p[0], p[2], tolerance);
}

float SquaredLength(const VantreMeshVector& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

// Makes corner normals agree with the face normal f: a single dissenting
// normal is negated; when the majority disagrees, the remaining one is
// negated and the winding reverses (corners 1 and 2 swap with their
// normals). Returns true when it swapped.
bool OrientCorners(VantreMeshVector p[3], VantreMeshVector n[3], const VantreMeshVector& f) {
  bool agrees[3];
  int count = 0;
  for (int c = 0; c < 3; ++c) count += (agrees[c] = f.Dot(n[c]) > 0) ? 1 : 0;
  if (count == 3) return false;
  const bool minority = count == 1;  // the value held by the single odd corner
  if (count == 2 || count == 1)
    for (int c = 0; c < 3; ++c)
      if (agrees[c] == minority) n[c] = (-n[c]).Normalized();
  if (count == 2) return false;
  std::swap(p[1], p[2]);
  std::swap(n[1], n[2]);
  return true;
}

uint32_t PackChannel(double v) {
  const double r = std::ceil(v - 0.5);
  if (!(std::fabs(r) < 9e18)) return 0;
  return static_cast<uint32_t>(static_cast<int64_t>(r)) & 0xFFu;
}

template <typename Real>
void PackColours(const Real* values, uint32_t out[3]) {
  for (int c = 0; c < 3; ++c)
    out[c] = PackChannel(values[3 * c]) | PackChannel(values[3 * c + 1]) << 8 | PackChannel(values[3 * c + 2]) << 16;
}

VantreMeshInputResult Fail(std::string message) { return {false, std::move(message)}; }

// Room for more elements: the exact count when one call brings them all,
// geometric growth when calls bring them in small batches.
template <typename T>
void ReserveMore(std::vector<T>& v, size_t more) {
  const size_t needed = v.size() + more;
  if (needed > v.capacity()) v.reserve(std::max(needed, v.capacity() + v.capacity() / 2));
}

}  // namespace

bool VantreTriMeshData::BeginMesh() {
  if (building_ || !vertices_.empty() || !rawPoints_.empty() || stripPairs_.size() > 0) return false;
  building_ = true;
  return true;
}

void VantreTriMeshData::AppendTriangle(const VantreMeshVector p[3], const VantreMeshVector* normals,
                                       const uint32_t* colours) {
  const size_t index = rawPoints_.size() / 3;
  // Triangles added one at a time start from room for a few hundred, then
  // grow geometrically: a large mesh costs a few dozen allocations.
  if (rawPoints_.capacity() == 0) rawPoints_.reserve(3 * kFirstTriangles);
  rawPoints_.insert(rawPoints_.end(), p, p + 3);
  // A plain triangle is the default one: it waits for Finish (or for a
  // later triangle with normals or colours) to be stored, so plain input
  // fills one list instead of two.
  if (!normals && !colours) return;
  VantreTriangle t;
  if (normals) {
    rawNormals_.insert(rawNormals_.end(), normals, normals + 3);
    t.flags = VantreTriangle::kAllCornerNormals;
    t.ownNormals = VantreTriangle::kOwnNormals;
  }
  if (colours) {
    t.colour = static_cast<uint32_t>(cornerColours_.size() / 3);
    cornerColours_.insert(cornerColours_.end(), colours, colours + 3);
  }
  triangles_.resize(index);
  triangles_.push_back(t);
}

void VantreTriMeshData::AddTriangle3P(const float p[9]) {
  if (!building_ || !UsablePoints(p)) return;
  VantreMeshVector pts[3];
  ToPoints(p, pts);
  if (AnyCornersEqual(pts, pointTolerance_)) return;
  AppendTriangle(pts, nullptr, nullptr);
}

void VantreTriMeshData::AddTriangle3P4N(const float p[9], const float n[9], const float face[3]) {
  if (!building_ || !UsablePoints(p)) return;
  VantreMeshVector pts[3], nrm[3];
  ToPoints(p, pts);
  ToPoints(n, nrm);
  if (AnyCornersEqual(pts, pointTolerance_)) return;
  const VantreMeshVector f(face[0], face[1], face[2]);
  // Unusable normals (not finite, or too short to give a direction) are
  // replaced by computed ones instead of being stored.
  bool usable = UsableValue(f.x) && UsableValue(f.y) && UsableValue(f.z) && SquaredLength(f) >= kMinNormalSquared;
  for (int c = 0; c < 3; ++c)
    usable = usable && UsableValue(nrm[c].x) && UsableValue(nrm[c].y) && UsableValue(nrm[c].z) &&
             SquaredLength(nrm[c]) >= kMinNormalSquared;
  if (!usable) return AppendTriangle(pts, nullptr, nullptr);
  for (auto& v : nrm) v.Normalize();
  OrientCorners(pts, nrm, f);
  AppendTriangle(pts, nrm, nullptr);
}

void VantreTriMeshData::AddTriangleWithNormals(const float p[9], const float n[9]) {
  if (!building_ || !UsablePoints(p)) return;
  for (int i = 0; i < 9; ++i)
    if (!std::isfinite(n[i]) || std::fpclassify(n[i]) == FP_SUBNORMAL) return AddTriangle3P(p);
  VantreMeshVector pts[3], nrm[3];
  ToPoints(p, pts);
  ToPoints(n, nrm);
  if (AnyCornersEqual(pts, pointTolerance_)) return;
  for (const auto& v : nrm)
    if (SquaredLength(v) < kMinNormalSquared) return AddTriangle3P(p);
  for (auto& v : nrm) v.Normalize();
  VantreMeshVector f = VantreMeshVector::Cross((pts[1] - pts[0]).Normalized(), (pts[2] - pts[0]).Normalized());
  if (OrientCorners(pts, nrm, f)) f = (-f).Normalized();
  bool keep = true;
  for (const auto& v : nrm) keep = keep && VantreMeshVector::AngleTo(v, f) <= kMaxNormalAngle;
  AppendTriangle(pts, keep ? nrm : nullptr, nullptr);
}

int VantreTriMeshData::CheckTriangle(const float p[9], const float n[9]) const {
  if (!UsablePoints(p)) return 0;
  for (int i = 0; i < 9; ++i)
    if (!UsableValue(n[i])) return 2;
  VantreMeshVector pts[3], nrm[3];
  ToPoints(p, pts);
  ToPoints(n, nrm);
  if (AnyCornersEqual(pts, pointTolerance_)) return 0;
  for (const auto& v : nrm)
    if (SquaredLength(v) < kMinCheckedNormalSquared) return 2;
  const VantreMeshVector f = VantreMeshVector::Cross(pts[1] - pts[0], pts[2] - pts[0]);
  for (const auto& v : nrm)
    if (VantreMeshVector::AngleTo(v.Normalized(), f) > kMaxCheckedNormalAngle) return 2;
  return 1;
}

template <typename Real>
VantreMeshInputResult VantreTriMeshData::ValidateBulk(const VantreMeshBulkInput<Real>& in, bool directIndex) const {
  if (!building_) return Fail("no mesh is open for building");
  const uint64_t corners = 3ull * in.triangleCount;
  if (corners == 0) return {};
  if (!in.vertices || !in.vertexIndices) return Fail("vertex or vertex-index array missing");
  // Double form: an index names a triple. Float form: the first of three values.
  const auto fits = [directIndex](uint32_t index, uint32_t count) {
    return directIndex ? static_cast<uint64_t>(index) + 3 <= 3ull * count : index < count;
  };
  for (uint64_t c = 0; c < corners; ++c)
    if (!fits(in.vertexIndices[c], in.vertexCount))
      return Fail("vertex index " + std::to_string(in.vertexIndices[c]) + " of corner " + std::to_string(c) +
                  " is outside the " + std::to_string(in.vertexCount) + " vertices");
  if (!in.hasNormals || in.normalCount == 0) return {};
  if (!in.normals || !in.normalIndices) return Fail("normal or normal-index array missing");
  for (uint64_t c = 0; c < corners; ++c)
    if (!fits(in.normalIndices[c], in.normalCount))
      return Fail("normal index " + std::to_string(in.normalIndices[c]) + " of corner " + std::to_string(c) +
                  " is outside the " + std::to_string(in.normalCount) + " normals");
  if (in.colours && static_cast<uint64_t>(in.colourCount) < corners)
    return Fail(std::to_string(in.colourCount) + " colours given for " + std::to_string(corners) + " corners");
  return {};
}

VantreMeshInputResult VantreTriMeshData::AddTrianglesDouble(const VantreMeshBulkInput<double>& in) {
  VantreMeshInputResult check = ValidateBulk(in, false);
  if (!check.ok) return check;
  const bool withNormals = in.hasNormals && in.normalCount != 0;
  if (withNormals) ReserveMore(triangles_, in.triangleCount);
  ReserveMore(rawPoints_, 3ull * in.triangleCount);
  if (withNormals) ReserveMore(rawNormals_, 3ull * in.triangleCount);
  const auto coordinate = [](double v) { return static_cast<float>(v >= FLT_MAX ? FLT_MAX : v); };
  for (uint32_t t = 0; t < in.triangleCount; ++t) {
    float p[9], n[9];
    for (int c = 0; c < 3; ++c)
      for (int a = 0; a < 3; ++a) {
        p[3 * c + a] = coordinate(in.vertices[3ull * in.vertexIndices[3ull * t + c] + a]);
        if (withNormals) n[3 * c + a] = static_cast<float>(in.normals[3ull * in.normalIndices[3ull * t + c] + a]);
      }
    if (!withNormals) {
      AddTriangle3P(p);
      continue;
    }
    const int verdict = CheckTriangle(p, n);
    if (verdict == 0) continue;
    VantreMeshVector pts[3], nrm[3];
    ToPoints(p, pts);
    ToPoints(n, nrm);
    for (auto& v : nrm) v.Normalize();
    uint32_t colours[3];
    if (in.colours) PackColours(in.colours + 9ull * t, colours);
    AppendTriangle(pts, verdict == 1 ? nrm : nullptr, in.colours ? colours : nullptr);
  }
  return {};
}

VantreMeshInputResult VantreTriMeshData::AddTrianglesFloat(const VantreMeshBulkInput<float>& in) {
  VantreMeshInputResult check = ValidateBulk(in, true);
  if (!check.ok) return check;
  const bool withNormals = in.hasNormals && in.normalCount != 0;
  if (withNormals) ReserveMore(triangles_, in.triangleCount);
  ReserveMore(rawPoints_, 3ull * in.triangleCount);
  if (withNormals) ReserveMore(rawNormals_, 3ull * in.triangleCount);
  for (uint32_t t = 0; t < in.triangleCount; ++t) {
    float p[9], n[9];
    for (int c = 0; c < 3; ++c)
      for (int a = 0; a < 3; ++a) {
        p[3 * c + a] = in.vertices[static_cast<uint64_t>(in.vertexIndices[3ull * t + c]) + a];
        if (withNormals) n[3 * c + a] = in.normals[static_cast<uint64_t>(in.normalIndices[3ull * t + c]) + a];
      }
    if (!withNormals) {
      AddTriangle3P(p);
      continue;
    }
    // A corner that is not a usable number drops the triangle; a normal that
    // is not finite or has no length leaves the triangle without normals.
    if (!UsablePoints(p)) continue;
    VantreMeshVector pts[3], nrm[3];
    ToPoints(p, pts);
    ToPoints(n, nrm);
    bool usable = true;
    for (const auto& v : nrm)
      usable = usable && UsableValue(v.x) && UsableValue(v.y) && UsableValue(v.z) && SquaredLength(v) >= kMinNormalSquared;
    for (auto& v : nrm) v.Normalize();
    uint32_t colours[3];
    if (in.colours) PackColours(in.colours + 9ull * t, colours);
    AppendTriangle(pts, usable ? nrm : nullptr, in.colours ? colours : nullptr);
  }
  return {};
}
