// Levels of detail of a part, built through the mesh decimator.
#include <cmath>

#include "kernel/iks_decimator.h"
#include "kernel/src/point_tolerance.h"
#include "kernel/src/scoped_element_lock.h"
#include "kernel/src/vantre_part.h"
#include "kernel/src/vantre_tri_mesh.h"
#include "platform/com/taskmem.h"

namespace {

// Parts this small are drawn in full: a reduction would save nothing.
constexpr size_t kSmallestReducedPart = 10;
constexpr double kLevelFractions[] = {0.08, 0.02};

// The part's meshes as one welded mesh, as point and index arrays.
struct MergedMesh {
  std::vector<float> points;     // x, y, z per vertex
  std::vector<ULONG> indices;    // three vertex indices per triangle
  size_t TriangleCount() const { return indices.size() / 3; }
};

// One Decimate2 result; the arrays are the caller's and freed here.
struct Reduction {
  float* points = nullptr;
  ULONG pointCount = 0;
  float* normals = nullptr;
  ULONG stripCount = 0;
  ULONG* stripLengths = nullptr;
  ULONG* stripData = nullptr;

  Reduction() = default;
  Reduction(const Reduction&) = delete;
  Reduction& operator=(const Reduction&) = delete;
  ~Reduction() {
    CoTaskMemFree(points);
    CoTaskMemFree(normals);
    CoTaskMemFree(stripLengths);
    CoTaskMemFree(stripData);
  }
};

void AppendTriangles(VantreTriMesh& mesh, VantreTriMeshData& merged) {
  vantre::ScopedElementLock hold(mesh.lock());
  VantreTriMeshData& data = mesh.data();
  data.EnsureConnectivity();
  const auto& vertices = data.Vertices();
  for (const VantreTriangle& t : data.Triangles()) {
    float p[9];
    for (int c = 0; c < 3; ++c) {
      const VantreMeshVector& v = vertices[t.vertex[c]];
      p[3 * c] = v.x, p[3 * c + 1] = v.y, p[3 * c + 2] = v.z;
    }
    merged.AddTriangle3P(p);
  }
}

// The meshes welded into one, as the decimator takes them. Its normals go
// to a table of its own: they are not the scene's concern.
MergedMesh Merge(const std::vector<VantreTriMesh*>& meshes) {
  VantreNormalTable scratchNormals;
  VantreTriMeshData merged(&scratchNormals);
  merged.BeginMesh();
  for (VantreTriMesh* mesh : meshes) AppendTriangles(*mesh, merged);
  merged.Finish(VantrePointTolerance());
  merged.EnsureConnectivity();
  MergedMesh arrays;
  for (const VantreMeshVector& v : merged.Vertices()) arrays.points.insert(arrays.points.end(), {v.x, v.y, v.z});
  for (const VantreTriangle& t : merged.Triangles())
    arrays.indices.insert(arrays.indices.end(), {t.vertex[0], t.vertex[1], t.vertex[2]});
  return arrays;
}

// One decimator pass; the level it gives, possibly empty.
VantreLodLevel Reduce(IKSDecimator& decimator, MergedMesh& mesh, double fraction, VantreNormalTable* table) {
  decimator.SetTriangleData(mesh.points.data(), static_cast<ULONG>(mesh.points.size()), mesh.indices.data(),
                            static_cast<ULONG>(mesh.indices.size()));
  VantreLodLevel level(table);
  const size_t triangles = mesh.TriangleCount();
  if (triangles > kSmallestReducedPart && table) {
    const int target = static_cast<int>(std::floor(static_cast<double>(triangles) * fraction));
    Reduction r;
    const HRESULT hr = decimator.Decimate2(target, &r.points, &r.pointCount, &r.normals, &r.stripCount,
                                           &r.stripLengths, &r.stripData);
    // A failed pass, or one that left an array out, gives no level.
    if (SUCCEEDED(hr) && r.points && r.normals && r.stripLengths && r.stripData)
      level.AddMeshFromArrays(r.points, r.pointCount, r.normals, r.stripCount, r.stripLengths, r.stripData);
  }
  decimator.Reset();
  return level;
}

}  // namespace

bool VantrePart::BuildLods(IKSDecimator* decimator) {
  if (!decimator || levelsBuilt_) return !levels_.empty();
  std::vector<VantreTriMesh*> meshes;
  {
    std::lock_guard lock(elementListLock_);
    for (auto& e : elements_)
      if (auto* mesh = dynamic_cast<VantreTriMesh*>(e.get())) meshes.push_back(mesh);
  }
  MergedMesh merged = Merge(meshes);
  levels_.clear();
  for (const double fraction : kLevelFractions) {
    VantreLodLevel level = Reduce(*decimator, merged, fraction, normalTable_);
    if (level.MeshCount() != 0) levels_.push_back(std::move(level));
  }
  levelsBuilt_ = true;
  return !levels_.empty();
}
