/*
 * Asks each element, or each edge chain, of a part for a hit and keeps the one nearest to the eye,
 * the first found winning ties. Pick walks the elements under elementListLock_, while
 * PickEdgeChain walks the seeds of a shared graph. Outputs are written only on success.
 */
#include "kernel/src/parts/vantre_part.h"
#include "kernel/src/picking/vantre_pick_geometry.h"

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
  // Negative means no hit yet; a distance is never negative, so a hit at the eye itself (0) still
  // counts.
  double best = -10.0;
  int bestIndex = 1;
  VantrePickHit kept;
  for (size_t i = 0; i < elements_.size(); ++i) {
    // Made anew for each element, so nothing a miss wrote can reach the answer.
    VantrePickHit candidate;
    if (!elements_[i]->Pick(kind, key, q, s, candidate)) continue;
    const double d = q.eye.Distance(candidate.point);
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

bool VantrePart::PickEdgeChain(const VantreEdgePick& pick, const VantreMatrix& s, ChainHit& hit) {
  // A part whose chains are being built is passed by, never waited for.
  if (connectivityBusy()) return false;
  std::shared_ptr<VantreEdgeGraph> graph = edgeGraph();
  if (!graph || graph->seeds().empty()) return false;
  double best = -1.0;
  VantreEdgeNode* bestChain = nullptr;
  VantreVector bestPoint;
  for (VantreEdgeNode* seed : graph->seeds()) {
    VantreEdgeNode* chain = nullptr;
    VantreVector point;
    if (!seed->PickNearestInChain(pick, s, pick.eye, chain, point)) continue;
    const double d = pick.eye.Distance(point);
    if (best < 0.0 || d < best) {
      best = d;
      bestChain = chain;
      bestPoint = point;
    }
  }
  // Done before the miss return, so the seeds go back to 0 on a miss too.
  for (VantreEdgeNode* seed : graph->seeds()) seed->SetVisited(0);
  if (!(best > 0.0)) return false;
  hit.chain = bestChain;
  // Moved only now, since the loops above read graph; the hit then keeps alive the graph its chain
  // was found in.
  hit.graph = std::move(graph);
  hit.point = bestPoint;
  return true;
}
