// Levels of detail of a part, built through the mesh decimator.
#include <cmath>

#include "kernel/ks_decimator_answer.h"
#include "kernel/mesh/vantre_mesh_welder.h"
#include "kernel/src/math/point_tolerance.h"
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/parts/scoped_element_lock.h"
#include "kernel/src/parts/vantre_part.h"

namespace {

// Parts this small are drawn in full: a reduction would save nothing.
constexpr size_t kSmallestReducedPart = 10;
constexpr double kLevelFractions[] = {0.08, 0.02};

// The part's meshes welded into one, as the decimator takes them.
VantreWeldedMesh Merge(const std::vector<VantreTriMesh*>& meshes) {
  VantreMeshWelder welder;
  for (VantreTriMesh* mesh : meshes) {
    vantre::ScopedElementLock hold(mesh->lock());
    welder.AddMesh(mesh->data());
  }
  return std::move(welder).Finish(VantrePointTolerance());
}

// One decimator pass; the level it gives, possibly empty.
VantreLodLevel Reduce(IKSDecimator& decimator, VantreWeldedMesh& mesh, double fraction, VantreNormalTable* table) {
  decimator.SetTriangleData(mesh.points.data(), static_cast<ULONG>(mesh.points.size()), mesh.corners.data(),
                            static_cast<ULONG>(mesh.corners.size()));
  VantreLodLevel level(table);
  const size_t triangles = mesh.TriangleCount();
  if (triangles > kSmallestReducedPart && table) {
    const int target = static_cast<int>(std::floor(static_cast<double>(triangles) * fraction));
    KSDecimatorAnswer r;
    // A failed pass, or one that left an array out, gives no level.
    if (SUCCEEDED(r.Fetch(decimator, target)) && r.Complete())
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
  VantreWeldedMesh merged = Merge(meshes);
  levels_.clear();
  for (const double fraction : kLevelFractions) {
    VantreLodLevel level = Reduce(*decimator, merged, fraction, normalTable_);
    if (level.MeshCount() != 0) levels_.push_back(std::move(level));
  }
  levelsBuilt_ = true;
  return !levels_.empty();
}
