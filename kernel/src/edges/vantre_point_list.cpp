/*
 * Joins points and chains into a polyline, derives its straightness and plane from segment
 * directions, and picks it on screen. The geometry tests share one scheme: Direction gives unit
 * vectors, IsClose compares them with the first segment's, and the first one to differ fixes the
 * plane that LiesOnPlane then checks points against. Pick carries each segment through the
 * placement, asks HitSegment for a screen hit and keeps the one nearest the eye.
 */
#include "kernel/src/edges/vantre_point_list.h"

#include <algorithm>
#include <cmath>

#include "kernel/src/drawing/ksg_call.h"
#include "kernel/src/math/vantre_geometry.h"
#include "kernel/src/math/vantre_matrix.h"

namespace {

constexpr double kPlaneTolerance = 0.01;

bool IsClose(const VantreVector& a, const VantreVector& b) {
  return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f && std::fabs(a.z - b.z) < 1e-6f;
}

VantreVector Direction(const VantreVector& from, const VantreVector& to) {
  VantreVector d = to.Subtract(from);
  d.Normalize();
  return d;
}

}  // namespace

// Only the last point is compared, so a chain may come back to its first point and close.
void VantrePointList::AppendPoint(const VantreVector& p) {
  if (!points_.empty() && points_.back().IsEqual(p)) return;
  points_.push_back(p);
}

void VantrePointList::PrependPoint(const VantreVector& p) {
  if (!points_.empty() && points_.front().IsEqual(p)) return;
  points_.insert(points_.begin(), p);
}

bool VantrePointList::Contains(const VantreVector& p) const {
  return std::any_of(points_.begin(), points_.end(), [&](const VantreVector& q) { return q.IsEqual(p); });
}

bool VantrePointList::IsEqual(const VantrePointList& other) const {
  if (points_.size() != other.points_.size()) return false;
  for (size_t i = 0; i < points_.size(); ++i) {
    if (!points_[i].IsEqual(other.points_[i])) return false;
  }
  return true;
}

void VantrePointList::AppendChain(const VantrePointList& other) {
  if (other.empty()) return;
  if (points_.empty()) {
    points_ = other.points_;
    return;
  }
  // With A B held, B C and C B both give A B C: the second is walked backwards from just past its
  // shared B.
  if (points_.back().IsEqual(other.front())) {
    points_.insert(points_.end(), other.points_.begin() + 1, other.points_.end());
  } else {
    points_.insert(points_.end(), other.points_.rbegin() + 1, other.points_.rend());
  }
}

void VantrePointList::PrependChain(const VantrePointList& other) {
  if (other.empty()) return;
  if (points_.empty()) {
    points_ = other.points_;
    return;
  }
  // With A B held, A C D gives D C A B, and D C A gives the same through the other branch.
  if (other.front().IsEqual(points_.front())) {
    // other's second to last point, each put in front: they end up reversed.
    points_.insert(points_.begin(), other.points_.rbegin(), other.points_.rend() - 1);
  } else {
    std::vector<VantreVector> joined = other.points_;
    joined.insert(joined.end(), points_.begin() + 1, points_.end());
    points_ = std::move(joined);
  }
}

bool VantrePointList::IsStraight() const {
  if (points_.size() < 3) return true;
  const VantreVector d = Direction(points_[0], points_[1]);
  // Each segment is held against the first, not its predecessor, so small turns add up and end the
  // straightness.
  for (size_t i = 1; i + 1 < points_.size(); ++i) {
    if (!IsClose(Direction(points_[i], points_[i + 1]), d)) return false;
  }
  return true;
}

VantrePlane VantrePointList::ComputePlane() const {
  if (points_.size() < 3) return {};
  const VantreVector d = Direction(points_[0], points_[1]);
  for (size_t i = 1; i + 1 < points_.size(); ++i) {
    const VantreVector e = Direction(points_[i], points_[i + 1]);
    // For (0,0,0), (1,0,0), (1,1,0), d is (1,0,0) and e is (0,1,0), so the normal e x d is
    // (0,0,-1).
    if (!IsClose(e, d)) return VantrePlane::FromPointAndDirections(points_[i], e, d);
  }
  return {};
}

bool VantrePointList::LiesOnPlane(const VantrePlane& plane) const {
  return std::all_of(points_.begin(), points_.end(),
                     [&](const VantreVector& p) { return std::fabs(plane.Evaluate(p)) < kPlaneTolerance; });
}

bool VantrePointList::IsPlanar() const { return IsStraight() || LiesOnPlane(ComputePlane()); }

bool VantrePointList::HitSegment(const VantreVector& p, const VantreVector& q, float sx, float sy, float diagonal,
                                 const VantreMatrix& m, VantreVector& hit) {
  double a[16];
  m.GetArray(a, VantreMatrix::kMatrix);
  const auto project = [&](const VantreVector& v, float& x, float& y) {
    const float w = static_cast<float>(v.x * a[3] + v.y * a[7] + v.z * a[11] + a[15]);
    x = static_cast<float>(v.x * a[0] + v.y * a[4] + v.z * a[8] + a[12]) / w;
    y = static_cast<float>(v.x * a[1] + v.y * a[5] + v.z * a[9] + a[13]) / w;
  };
  float px, py, qx, qy;
  project(p, px, py);
  project(q, qx, qy);
  const float du = qx - px;
  const float dv = qy - py;
  float distance = 0.0f;
  float t = 0.0f;
  // An upright image has no finite slope, so distance and t come straight from the coordinates.
  if (std::fabs(du) < 1e-6f && std::fabs(dv) > 1e-6f) {
    distance = std::fabs(sx - px);
    t = (sy - py) / dv;
  } else if (std::fabs(dv) < 1e-6f && std::fabs(du) > 1e-6f) {
    distance = std::fabs(sy - py);
    t = (sx - px) / du;
  } else if (std::fabs(du) > 1e-6f && std::fabs(dv) > 1e-6f) {
    const float slope = dv / du;
    const float intercept = py - px * slope;
    // Foot of the perpendicular on y = slope * x + intercept. For an image from (0,0) to (2,2) and
    // a cursor at (2,0) it is (1,1), so distance is about 1.414 and t is 0.5.
    const float fx = (sx + slope * (sy - intercept)) / (slope * slope + 1.0f);
    const float fy = (slope * sx + slope * slope * sy + intercept) / (slope * slope + 1.0f);
    distance = std::hypot(sx - fx, sy - fy);
    t = (fx - px) / du;
  } else {
    return false;  // seen end-on
  }
  // Written as a negated less-than so that a NaN distance is a miss as well; the slack on t lets a
  // cursor right over an end point still hit.
  if (!(distance < 9.0f / diagonal) || t < -1e-6f || t > 1.000001f) return false;
  hit = VantreVector::Point(p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), p.z + t * (q.z - p.z));
  return true;
}

bool VantrePointList::Pick(const VantreEdgePick& pick, const VantreMatrix& placement, VantreVector& hit) const {
  if (pick.toScreen == nullptr) return false;
  double best = -1.0;
  VantreVector start;
  VantreVector along;
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    VantreVector p = points_[i];
    VantreVector q = points_[i + 1];
    p.TransformPoint(placement);
    q.TransformPoint(placement);
    VantreVector segmentHit;
    if (!HitSegment(p, q, pick.screenX, pick.screenY, pick.diagonal, *pick.toScreen, segmentHit)) continue;
    const double d = segmentHit.Distance(pick.eye);
    if (best < 0.0 || d < best) {
      best = d;
      start = p;
      along = q.Subtract(p);
    }
  }
  // best is still -1 when no segment was hit; a hit exactly at the eye is refused too, and hit is
  // left untouched.
  if (!(best > 0.0)) return false;
  hit = VantreGeometry::ClosestPointToRay(pick.eye, pick.direction, start, along);
  return true;
}

void VantrePointList::Draw(IKSGraphics& r) const {
  if (points_.size() < 2) return;
  vantre::Ksg(r.BeginPrimitives(KSG_LINE_STRIP));
  // n points draw n - 1 segments, so a loop closes only if its last point repeats the first.
  for (const VantreVector& p : points_) vantre::Ksg(r.AddVertex(p.x, p.y, p.z));
  vantre::Ksg(r.EndPrimitives());
}
