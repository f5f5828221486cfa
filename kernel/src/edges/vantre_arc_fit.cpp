/*
 * Finds the circular arc a polyline follows around one segment, and cuts a point list at a plane.
 * FitArc seeds a Circle from three points, then walks backward and forward from the segment;
 * Accepts judges a point before Count records it. Both walks share that Circle, so a refit in the
 * first changes what the second takes.
 */
#include "kernel/src/edges/vantre_arc_fit.h"

#include <cmath>
#include <deque>

#include "kernel/src/math/vantre_geometry.h"
#include "kernel/src/picking/vantre_pick_geometry.h"

namespace vantre {

namespace {

VantreVector Unit(const VantreVector& from, const VantreVector& to) {
  VantreVector d = to.Subtract(from);
  d.Normalize();
  return d;
}

double ArcFitDot(const VantreVector& a, const VantreVector& b) {
  return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}

// The plane (n, d) stays that of the seed; Count replaces only c, r and tol.
struct Circle {
  VantreVector c, n;
  double r = 0, tol = 0, d = 0;
  VantreVector reference, second;
  int accepted = 0;
  bool coarse = false;

  bool Accepts(const VantreVector& p, const VantreVector& dprev, const VantreVector& dj) const {
    const double h = std::fabs(ArcFitDot(n, p) + d);  // distance to the seed plane (n is a unit vector)
    return std::fabs(p.Distance(c) - r) < tol && h < 0.1 && TurnAngle(dprev, dj) < 35.0f;
  }
  void Count(const VantreVector& p) {
    ++accepted;
    if (accepted == 2) second = p;
    // The one refit: at r = 50 the tolerance falls from 5 to 0.5, or from 25 to 12.5 when coarse.
    if (accepted == 4) {
      c = VantreGeometry::Circumcentre(reference, second, p);
      r = c.Distance(p);
      tol = coarse ? r / 4 : r / 100;
    }
  }
};

}  // namespace

bool FitArc(std::span<const VantreVector> p, size_t a, std::vector<VantreVector>& arc, VantreVector& centre,
            bool coarse) {
  const size_t count = p.size();
  const size_t b = a + 1;
  if (b >= count) return false;
  const VantreVector d0 = Unit(p[a], p[b]);
  const double l0 = p[a].Distance(p[b]);
  // A seed candidate: its direction turns gently and its segment is not short.
  float lastAngle = -1.0f;
  // The lower limit keeps near-collinear points, which fix no usable circle, out of the seed. A
  // neighbour of length 3 fails beside a segment of 10, since 9 is not over 10.
  const auto passes = [&](const VantreVector& dn, double lq) {
    lastAngle = TurnAngle(d0, dn);
    return lastAngle > 0.3f && lastAngle < 35.1f && 3 * lq > l0;
  };
  VantreVector seed[3];
  VantreVector dn;
  bool seeded = false;
  if (b + 1 < count) {
    dn = Unit(p[b], p[b + 1]);
    if (passes(dn, p[b].Distance(p[b + 1]))) {
      seed[0] = p[a], seed[1] = p[b], seed[2] = p[b + 1];
      seeded = true;
    }
  }
  if (!seeded && a >= 1) {
    dn = Unit(p[a - 1], p[a]);
    if (passes(dn, p[a - 1].Distance(p[a]))) {
      seed[0] = p[a - 1], seed[1] = p[a], seed[2] = p[b];
      seeded = true;
    }
  }
  if (coarse) {
    // For coarse the first seed is only a gate: no neighbour (-1) or a last angle of 40 ends the
    // fit, while 0.1 goes on to the wider seeds.
    if (!seeded && (lastAngle < 0 || lastAngle > 35.1f)) return false;
    seeded = false;
    if (b + 2 < count) {
      dn = Unit(p[b + 1], p[b + 2]);
      if (passes(dn, p[b].Distance(p[b + 2]))) {
        seed[0] = p[a], seed[1] = p[b], seed[2] = p[b + 2];
        seeded = true;
      }
    }
    if (!seeded && a >= 2) {
      dn = Unit(p[a - 2], p[a - 1]);
      if (passes(dn, p[a - 2].Distance(p[a]))) {
        seed[0] = p[a - 2], seed[1] = p[a], seed[2] = p[b];
        seeded = true;
      }
    }
  }
  if (!seeded) return false;
  Circle circle;
  circle.coarse = coarse;
  circle.c = VantreGeometry::Circumcentre(seed[0], seed[1], seed[2]);
  circle.r = circle.c.Distance(seed[0]);
  circle.tol = coarse ? circle.r / 2 : circle.r / 10;
  // A seed from behind a flips the sign of n, which is harmless because Accepts takes the absolute
  // distance.
  circle.n = VantreVector::Cross(d0, dn);
  circle.d = -ArcFitDot(circle.n, seed[0]);
  circle.reference = p[a];
  std::deque<VantreVector> list = {p[a], p[b]};
  const bool closed = p[0].IsEqual(p[count - 1]);

  // Backward from a: point j joins by segment j (towards the arc).
  VantreVector dprev = d0;
  bool stopped = false;
  const auto back = [&](size_t j) {
    const VantreVector dj = Unit(p[j], p[j + 1]);
    if (!circle.Accepts(p[j], dprev, dj)) return false;
    list.push_front(p[j]);
    circle.Count(p[j]);
    dprev = dj;
    return true;
  };
  for (size_t j = a; j-- > 0;) {
    if (!back(j)) {
      stopped = true;
      break;
    }
  }
  if (!stopped && closed) {
    // The last point repeats p[0], so the wrap begins at count - 2. dprev carries over, so the
    // turn across the seam is tested too.
    for (size_t j = count - 1; j-- > 0;)
      if (!back(j)) break;
  }
  // Short of four points there was no refit, so the forward walk counts afresh from b and needs
  // four of its own.
  if (circle.accepted < 4) {
    circle.reference = p[b];
    circle.accepted = 0;
  }
  // Forward from b: point k joins by segment k - 1.
  dprev = d0;
  stopped = false;
  const auto forward = [&](size_t k) {
    const VantreVector dj = Unit(p[k - 1], p[k]);
    if (!circle.Accepts(p[k], dprev, dj)) return false;
    list.push_back(p[k]);
    circle.Count(p[k]);
    dprev = dj;
    return true;
  };
  for (size_t k = b + 1; k < count; ++k) {
    if (!forward(k)) {
      stopped = true;
      break;
    }
  }
  if (!stopped && closed) {
    for (size_t k = 1; k < count; ++k)
      if (!forward(k)) break;
  }
  centre = circle.c;
  const double tol = coarse ? circle.tol / 2 : circle.tol;
  for (const VantreVector& q : list) {
    // Points taken before the refit meet the new circle here, and one miss rejects the whole arc,
    // though centre is already set.
    if (!(std::fabs(q.Distance(circle.c) - circle.r) <= tol)) {
      arc.clear();
      return false;
    }
  }
  arc.assign(list.begin(), list.end());
  return true;
}

std::vector<VantreVector> ClipArcToSection(const std::vector<VantreVector>& points, const VantreVector& n,
                                           double d) {
  std::vector<VantreVector> out;
  if (points.empty()) return out;
  const auto value = [&](const VantreVector& p) { return ArcFitDot(n, p) + d; };
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const VantreVector &p = points[i], &q = points[i + 1];
    const double dp = value(p), dq = value(q);
    if (dp > 0) out.push_back(p);
    // Values 3, -1, 2 give the first point, two crossings and the last point. A value of exactly 0
    // is neither kept nor a crossing.
    if ((dp > 0 && dq < 0) || (dp < 0 && dq > 0)) {
      bool ahead = false;
      out.push_back(VantreGeometry::IntersectLinePlane(p, q.Subtract(p), n, d, ahead));
    }
  }
  // The loop emits only segment starts, so the last point, or a lone one, is tested here.
  if (value(points.back()) > 0) out.push_back(points.back());
  return out;
}

}  // namespace vantre
