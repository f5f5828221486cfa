#include "kernel/src/parts/vantre_point_set.h"
#include "kernel/src/picking/vantre_screen_pick.h"

bool VantrePointSet::PickPoint(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                               VantrePickHit& hit) {
  const uint32_t mode = GetAppearance(key).RenderMode;
  if (!(mode & VantreAppearance::kShown)) return false;
  const bool section = (mode & 0x40800) == 0x40800;
  const VantreVector &n = sectionNormal(), &o = sectionPoint();
  const float d = -(n.x * o.x + n.y * o.y + n.z * o.z);
  VantreScreenPick pick(q.screen, q.x, q.y, q.diagonal, q.eye);
  // Only the stored points: pending ones join at Finish.
  for (uint32_t i = 0; i < storedCount_ && i < points_.size(); ++i) {
    VantreVector w = points_[i];
    w.TransformPoint(m);
    if (section && !(n.x * w.x + n.y * w.y + n.z * w.z + d > 0)) continue;
    pick.Offer(w);
  }
  // A point set's own section-point pick is the base one, which finds
  // nothing, so the cut adds no candidates.
  if (!pick.picked()) return false;
  hit.point = pick.best();
  return true;
}

bool VantrePointSet::PickSurface(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                                 VantrePickHit& hit) {
  return PickPoint(key, q, m, hit);
}
