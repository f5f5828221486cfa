/*
 * Routes a pick request to the method for its kind and returns that method's answer. An element
 * type takes part in a kind by overriding the matching method, as the polyline does with PickArc.
 */
#include "kernel/src/parts/vantre_basic_element.h"

bool VantreBasicElement::Pick(VantrePickKind kind, const ks::wstring& key, const VantrePickRequest& q,
                              const VantreMatrix& m, VantrePickHit& hit) {
  switch (kind) {
    case VantrePickKind::kPoint:
      return PickPoint(key, q, m, hit);
    case VantrePickKind::kEdge:
      return PickEdge(key, q, m, hit);
    case VantrePickKind::kSurface:
      return PickSurface(key, q, m, hit);
    case VantrePickKind::kRay:
      return IntersectRay(key, q, m, hit);
    case VantrePickKind::kSectionPoint:
      return PickCrossSectionPoint(key, q, m, hit);
    case VantrePickKind::kSectionEdge:
      return PickCrossSectionEdge(key, q, m, hit);
    case VantrePickKind::kSegment:
      return PickSegment(key, q, m, hit);
    case VantrePickKind::kArc:
      return PickArc(key, q, m, hit);
  }
  // A kind that matches no case counts as a miss and leaves hit as it was.
  return false;
}
