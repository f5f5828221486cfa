/*
 * Builds one matrix from the instance's place in the tree and hands the pick to its part, after a
 * cheap test of the pick line against the instance's box. An instance without a part is missed.
 */
#include "kernel/src/nodes/vantre_part_instance.h"
#include "kernel/src/picking/vantre_pick_geometry.h"

namespace {

VantreMatrix Placement(const VantreNode& n, const VantreMatrix& t, const VantreMatrix& e) {
  VantreMatrix s = n.MatrixOrIdentity(VantreNode::Slot::kTransform);
  // The node's own matrix comes first in both products; matrix products do not commute, so the
  // order must stay.
  s.Multiply(t);
  VantreMatrix explode = n.MatrixOrIdentity(VantreNode::Slot::kExplode);
  explode.Multiply(e);
  s.Multiply(explode);
  return s;
}

}  // namespace

bool VantrePartInstance::Pick(VantrePickKind kind, const VantrePickRequest& q, const VantreMatrix& t,
                              const VantreMatrix& e, VantrePickHit& hit, int* element) {
  if (!part_) return false;
  // A point pick carries no direction, and LineHitsBox misses every box for a zero one, so this
  // kind skips the test.
  if (kind != VantrePickKind::kPoint && !vantre::LineHitsBox(q.eye, q.direction, BoundingBox())) return false;
  return part_->Pick(kind, guidText(), q, Placement(*this, t, e), hit, element);
}

bool VantrePartInstance::PickEdgeChain(const VantreEdgePick& pick, const VantreMatrix& t, const VantreMatrix& e,
                                       VantrePart::ChainHit& hit) {
  // The same box pre-test as every other pick: a hidden instance has an
  // empty box, so its chains are never picked.
  if (!part_ || !vantre::LineHitsBox(pick.eye, pick.direction, BoundingBox())) return false;
  return part_->PickEdgeChain(pick, Placement(*this, t, e), hit);
}
