/*
 * Finds the element hit nearest the eye and gives its 1-based index; on a miss, hit and element
 * stay untouched.
 */
#include "kernel/src/vantre_part.h"
#include "kernel/src/vantre_pick_geometry.h"

bool VantrePart::Pick(VantrePickKind kind, const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& s,
                      VantrePickHit& hit, int* element) {
  if (kind == VantrePickKind::kSectionPoint && !(sectionPointPick_ && sectionPointPickEnable_)) return false;
  if (kind == VantrePickKind::kSurface) {
    // The part's box is in its own coordinates: the pick line goes there.
    VantreVector eye = q.eye, direction = q.direction;
    eye.TransformPointByInverse(s);
    direction.TransformDirectionByInverse(s);
    if (!vantre::LineHitsBox(eye, direction, GetBoundBox(key, VantreMatrix(), 1, VantreMatrix()))) return false;
  }
  std::lock_guard<std::recursive_mutex> hold(elementListLock_);
  // Negative means no hit yet; a distance is never negative, so the first hit replaces it.
  double best = -10.0;
  int bestIndex = 1;
  VantrePickHit kept;
  for (size_t i = 0; i < elements_.size(); ++i) {
    VantrePickHit candidate;
    if (!elements_[i]->Pick(kind, key, q, s, candidate)) continue;
    // The eye is in world coordinates, so elements must answer world points.
    const double d = q.eye.Distance(candidate.point);
    // On a tie the earlier element stays: distances 5, 3, 3 give index 2.
    if (best < 0 || d < best) {
      best = d;
      bestIndex = static_cast<int>(i) + 1;
      kept = std::move(candidate);  // a replaced arc block is freed here
    }
  }
  if (best < 0) return false;
  hit = std::move(kept);
  if (element) *element = bestIndex;
  return true;
}
