/*
 * Answers the picks on a polyline by walking its points or point pairs and keeping the nearest one
 * under the pick. NearestSegment is the shared search: PickEdge refines its hit, while PickSegment
 * and PickArc grow its segment index into a run or an arc over the stored points. With the section
 * on, only the positive side of the plane counts, and PickPoint and PickEdge also weigh the points
 * where the line crosses it. A polyline that is hidden or still building is missed.
 */
#include "kernel/src/edges/vantre_arc_fit.h"
#include "kernel/src/edges/vantre_straight_run.h"
#include "kernel/src/math/vantre_geometry.h"
#include "kernel/src/parts/vantre_polyline.h"
#include "kernel/src/picking/vantre_pick_geometry.h"
#include "kernel/src/picking/vantre_screen_pick.h"

namespace {

// The world section plane n . W + d with d = -(n . O) in floats, n as stored.
struct Plane {
  VantreVector n;
  float d;
  double Value(const VantreVector& w) const { return n.x * w.x + n.y * w.y + n.z * w.z + d; }
  // Callers check first that a and b lie strictly on opposite sides, so the crossing exists
  // between them and the ahead flag can be ignored.
  VantreVector Cut(const VantreVector& a, const VantreVector& b) const {
    bool ahead = false;
    return VantreGeometry::IntersectLinePlane(a, b.Subtract(a), n, d, ahead);
  }
};

Plane PlaneOf(const VantreBasicElement& e) {
  const VantreVector &n = e.sectionNormal(), &o = e.sectionPoint();
  return {n, -(n.x * o.x + n.y * o.y + n.z * o.z)};
}

// Section clipping of a world segment; false when it takes no part.
bool Clip(const Plane& plane, VantreVector& a, VantreVector& b) {
  // Only the end behind the plane moves, so a to b keeps its direction: with values 2 and -1, b
  // becomes the crossing two thirds of the way along. A value of exactly 0 at either end gives
  // false.
  const double va = plane.Value(a), vb = plane.Value(b);
  if (va > 0 && vb < 0) {
    b = plane.Cut(a, b);
    return true;
  }
  if (va < 0 && vb > 0) {
    a = plane.Cut(a, b);
    return true;
  }
  return va > 0 && vb > 0;
}

bool Shown(VantreBasicElement& e, const ks::wstring& key) {
  return (e.GetAppearance(key).RenderMode & VantreAppearance::kShown) != 0;
}

bool SectionOn(VantreBasicElement& e, const ks::wstring& key) {
  // Both bits have to be set; 0x800 alone leaves the section off.
  return (e.GetAppearance(key).RenderMode & 0x40800) == 0x40800;
}

VantreVector World(VantreVector p, const VantreMatrix& m) { return p.TransformPoint(m); }

}  // namespace

// Index i here is index i in points_, so a segment number from NearestSegment also fits the copy.
std::vector<VantreVector> VantrePolyLine::Points() const {
  std::vector<VantreVector> out;
  out.reserve(points_.size());
  for (const VantrePolyPoint& p : points_) out.push_back(p.point);
  return out;
}

bool VantrePolyLine::PickPoint(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                               VantrePickHit& hit) {
  if (!Shown(*this, key) || building()) return false;
  const bool section = SectionOn(*this, key);
  const Plane plane = PlaneOf(*this);
  VantreScreenPick pick(q.screen, q.x, q.y, q.diagonal, q.eye);
  for (const VantrePolyPoint& p : points_) {
    const VantreVector w = World(p.point, m);
    if (section && !(plane.Value(w) > 0)) continue;
    pick.Offer(w);
  }
  bool picked = pick.picked();
  if (picked) hit.point = pick.best();
  if (section) {
    VantrePickRequest cut = q;
    cut.direction = VantreVector::UnitX();
    VantrePickHit crossing;
    // The crossing has already passed the same tolerance test, so only its distance is compared; a
    // tie stays with the stored point.
    if (PickCrossSectionPoint(key, cut, m, crossing) && (!picked || pick.WouldWin(crossing.point))) {
      hit.point = crossing.point;
      picked = true;
    }
  }
  return picked;
}

bool VantrePolyLine::NearestSegment(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                                    size_t& segment, VantreVector& point, VantreVector& start, VantreVector& end) {
  const bool section = SectionOn(*this, key);
  const Plane plane = PlaneOf(*this);
  VantreNearestHit nearest(q.eye);
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    VantreVector a = World(points_[i].point, m), b = World(points_[i + 1].point, m), h;
    if (section && !Clip(plane, a, b)) continue;
    // Offer runs only after a screen hit, so segment, start and end change together with the kept
    // best. The ends are the clipped ones, while segment still numbers the whole pair.
    if (!vantre::SegmentPickTest(a, b, q.screen, q.x, q.y, q.diagonal, h) || !nearest.Offer(h)) continue;
    segment = i;
    start = a;
    end = b;
  }
  if (nearest.picked()) point = nearest.best();
  return nearest.picked();
}

bool VantrePolyLine::PickEdge(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                              VantrePickHit& hit) {
  if (!Shown(*this, key) || building()) return false;
  size_t segment = 0;
  VantreVector point, a, b;
  const bool found = NearestSegment(key, q, m, segment, point, a, b);
  if (SectionOn(*this, key)) {
    VantrePickHit crossing;
    if (PickCrossSectionPoint(key, q, m, crossing) &&
        (!found || q.eye.Distance(crossing.point) < q.eye.Distance(point))) {
      hit.point = crossing.point;
      return true;
    }
  }
  if (!found) return false;
  // The winner was chosen by its screen hit; only now is the point refined towards the view ray,
  // on that one segment.
  hit.point = VantreGeometry::ClosestPointToRay(q.eye, q.direction, a, b.Subtract(a));
  return true;
}

bool VantrePolyLine::PickSurface(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                                 VantrePickHit& hit) {
  return PickEdge(key, q, m, hit);
}

bool VantrePolyLine::PickCrossSectionPoint(const ks::wstring& key, const VantrePickRequest& q,
                                           const VantreMatrix& m, VantrePickHit& hit) {
  if (!Shown(*this, key) || !SectionOn(*this, key) || building()) return false;
  VantreVector n = sectionNormal();
  // The plane is brought into polyline coordinates, so only real crossings need the transform to
  // world. The normal is normalized again because m may scale, and the plane constant has to be
  // formed from the converted n and o.
  n.TransformDirectionByInverse(m);
  n.Normalize();
  VantreVector o = sectionPoint();
  o.TransformPointByInverse(m);
  const Plane local{n, -(n.x * o.x + n.y * o.y + n.z * o.z)};
  VantreScreenPick pick(q.screen, q.x, q.y, q.diagonal, q.eye);
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    const VantreVector &p = points_[i].point, &r = points_[i + 1].point;
    const double sp = local.Value(p), sr = local.Value(r);
    if (!((sp > 0 && sr < 0) || (sp < 0 && sr > 0))) continue;
    pick.Offer(World(local.Cut(p, r), m));
  }
  if (!pick.picked()) return false;
  hit.point = pick.best();
  return true;
}

bool VantrePolyLine::PickSegment(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                                 VantrePickHit& hit) {
  if (pointCount_ < 2 || !Shown(*this, key) || building()) return false;
  size_t segment = 0;
  VantreVector a, b;
  // Writes hit.point even if no run is found afterwards, so hit counts only when true is returned.
  if (!NearestSegment(key, q, m, segment, hit.point, a, b)) return false;
  const std::vector<VantreVector> points = Points();
  size_t first = 0, last = 0;
  if (!vantre::FindStraightRun(points, segment, first, last, false)) return false;
  VantreVector s = World(points[first], m), e = World(points[last], m);
  if (SectionOn(*this, key)) Clip(PlaneOf(*this), s, e);
  hit.start = s;
  hit.end = e;
  return true;
}

bool VantrePolyLine::PickArc(const ks::wstring& key, const VantrePickRequest& q, const VantreMatrix& m,
                             VantrePickHit& hit) {
  if (pointCount_ < 2 || !Shown(*this, key) || building()) return false;
  size_t segment = 0;
  VantreVector a, b;
  if (!NearestSegment(key, q, m, segment, hit.point, a, b)) return false;
  std::vector<VantreVector> arc;
  VantreVector centre;
  // Fitted on the whole line and clipped afterwards, in world space where the plane is given, so
  // the cut does not shift the centre.
  if (!vantre::FitArc(Points(), segment, arc, centre, false)) return false;
  hit.centre = World(centre, m);
  for (VantreVector& p : arc) p.TransformPoint(m);
  if (SectionOn(*this, key)) {
    const Plane plane = PlaneOf(*this);
    arc = vantre::ClipArcToSection(arc, plane.n, plane.d);
  }
  hit.arc = vantre::ArcBlock(arc);
  return true;
}
