/*
 * Grows a run of segments outwards from the picked one, first back, then forward, and reports its
 * end points as first and last. The backward walk has to finish before the forward one, whose
 * first length comparison starts from the run found so far.
 */
#include "kernel/src/edges/vantre_straight_run.h"

#include "kernel/src/picking/vantre_pick_geometry.h"

namespace vantre {

namespace {

VantreVector Direction(std::span<const VantreVector> p, size_t j) {
  VantreVector d = p[j + 1].Subtract(p[j]);
  d.Normalize();
  return d;
}

}  // namespace

bool FindStraightRun(std::span<const VantreVector> p, size_t s, size_t& first, size_t& last, bool fine) {
  const size_t n = p.size();
  if (n < 2 || s + 1 >= n) return false;
  const float threshold = fine ? 0.25f : 0.3f;
  first = s;
  last = s + 1;
  if (n == 2) return true;
  const VantreVector d0 = Direction(p, s);
  const bool closed = p[0].IsEqual(p[n - 1]);
  bool found = false;
  bool stopped = false;
  for (size_t j = s; j-- > 0;) {
    if (!(TurnAngle(d0, Direction(p, j)) < threshold)) {
      stopped = true;
      break;
    }
    first = j;
    found = true;
  }
  if (!stopped && closed) {
    // Segment n - 2 ends at the repeat of point 0. After wrapping, first can exceed last: with
    // five points and s = 0, first may be 3 and last 1.
    for (size_t j = n - 2; j > s; --j) {
      if (!(TurnAngle(d0, Direction(p, j)) < threshold)) break;
      first = j;
    }
  }
  double previous = p[first].Distance(p[s + 1]);
  stopped = false;
  const auto forward = [&](size_t k) {
    const float a = TurnAngle(d0, Direction(p, k - 1));
    const double len = p[k - 1].Distance(p[k]);
    if (a < threshold) {
      last = k;
      found = true;
      previous = len;
      return true;
    }
    // After a length of 9, a deviating 2 qualifies (6 < 9): found is set, last stays.
    if (a > threshold && len * 3 < previous) found = true;
    return false;
  };
  for (size_t k = s + 2; k < n; ++k) {
    if (!forward(k)) {
      stopped = true;
      break;
    }
  }
  if (!stopped && closed) {
    // Point 0 is point n - 1 again, so the wrapped walk starts at 1.
    for (size_t k = 1; k < s; ++k)
      if (!forward(k)) break;
  }
  return found;
}

}  // namespace vantre
