/*
 * Picks one instance by composing its matrices with the caller's and letting the part do the hit
 * test.
 */
#include "kernel/src/vantre_part_instance.h"
#include "kernel/src/vantre_pick_geometry.h"

bool VantrePartInstance::Pick(VantrePickKind kind, const VantrePickRequest& q, const VantreMatrix& t,
                              const VantreMatrix& e, VantrePickHit& hit, int* element) {
  if (!part_) return false;
  if (kind != VantrePickKind::kPoint && !vantre::LineHitsBox(q.eye, q.direction, BoundingBox())) return false;
  // The product is own transform x t x own explode x e, so both transforms apply before either
  // explode.
  VantreMatrix s = MatrixOrIdentity(Slot::kTransform);
  s.Multiply(t);
  VantreMatrix explode = MatrixOrIdentity(Slot::kExplode);
  explode.Multiply(e);
  s.Multiply(explode);
  return part_->Pick(kind, guidText(), q, s, hit, element);
}
