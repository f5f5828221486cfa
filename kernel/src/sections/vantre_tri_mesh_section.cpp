// The mesh's measures of the live cross section: the length of its profile
// and the pick of a profile point. Both need the instance's section on
// (bits 0x40000 and 0x800) and walk with the closed side rule, so a corner
// on the plane counts as above.
#include "kernel/src/meshes/vantre_tri_mesh.h"
#include "kernel/src/parts/scoped_element_lock.h"
#include "kernel/src/picking/vantre_screen_pick.h"
#include "kernel/src/sections/vantre_section_walk.h"

using vantre::ScopedElementLock;

namespace {

constexpr uint32_t kSectionBits = 0x40800;

VantreVector ToWorld(const VantreMeshVector& p, const VantreMatrix& m) {
  VantreVector w = VantreVector::Point(p.x, p.y, p.z);
  return w.TransformPoint(m);
}

}  // namespace

double VantreTriMesh::GetCrossSectionLength(const ks::wstring& key, const VantreMatrix& m) {
  const uint32_t mode = GetAppearance(key).RenderMode;
  if (!(mode & VantreAppearance::kShown) || data_.IsBuilding()) return 0.0;
  ScopedElementLock hold(lock());
  EnsureLoaded();
  if ((mode & kSectionBits) != kSectionBits) return 0.0;
  const VantreMeshPlane plane = vantre::MeshSectionPlane(*this, m);
  float sum = 0.0f;
  vantre::WalkSection(data_, plane, VantreSectionSide::kClosed, VantreSectionEdges::kPlain,
                      [&](const VantreMeshVector& a, const VantreMeshVector& b) {
                        sum += static_cast<float>(ToWorld(a, m).Distance(ToWorld(b, m)));
                      });
  return sum;
}

bool VantreTriMesh::PickCrossSectionPoint(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                                          VantrePickHit& hit) {
  const VantreAppearance& look = GetAppearance(key);
  if ((look.RenderMode & (kSectionBits | VantreAppearance::kShown)) != (kSectionBits | VantreAppearance::kShown) ||
      look.Transparency < 0.01f || data_.IsBuilding())
    return false;
  VantreScreenPick pick(q.screen, q.x, q.y, q.diagonal, q.eye);
  {
    ScopedElementLock hold(lock());
    EnsureLoaded();
    const VantreMeshPlane plane = vantre::MeshSectionPlane(*this, m);
    vantre::WalkSection(data_, plane, VantreSectionSide::kClosed, VantreSectionEdges::kNormalized,
                        [&](const VantreMeshVector& a, const VantreMeshVector& b) {
                          pick.Offer(ToWorld(a, m));
                          pick.Offer(ToWorld(b, m));
                        });
  }
  if (!pick.picked()) return false;
  hit.point = pick.best();
  return true;
}
