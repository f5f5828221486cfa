// The geometry rules of the picks by type, apart from the control:
// the points an arc pick and a straight-edge pick report, the 5-pixel rule of the hover feedback
// and the pick ray's point at a distance.
//
//   orbis3d::ArcPoints arc;
//   if (orbis3d::ChooseArcPoints(points, arc)) ... arc.start, arc.middle, arc.end, arc.fullCircle
//   if (orbis3d::ChooseSegmentEnds(points, ends)) ... ends.start, ends.end
#pragma once

#include <cstdlib>
#include <vector>

#include "utility/gp_point.h"

namespace orbis3d {

struct ArcPoints {
  GP_Point<double> start, middle, end;
  bool fullCircle = false;
};

// A full circle (its last point equals its first or its second) gives the
// points at 0, n/3 and 2n/3, an open arc those at 0, n/2 and n-1. Fewer
// than three points make no arc.
inline bool ChooseArcPoints(const std::vector<GP_Point<double>>& p, ArcPoints& out) {
  const size_t n = p.size();
  if (n < 3) return false;
  out.fullCircle = p[n - 1].IsEqual(p[0]) || p[n - 1].IsEqual(p[1]);
  if (out.fullCircle) {
    out.start = p[0], out.middle = p[n / 3], out.end = p[2 * n / 3];
  } else {
    out.start = p[0], out.middle = p[n / 2], out.end = p[n - 1];
  }
  return true;
}

struct SegmentEnds {
  GP_Point<double> start, end;
};

// A straight edge runs from its first point to its last; fewer than two
// points make no edge.
inline bool ChooseSegmentEnds(const std::vector<GP_Point<double>>& p, SegmentEnds& out) {
  if (p.size() < 2) return false;
  out.start = p.front(), out.end = p.back();
  return true;
}

// The hover feedback runs again only once the pointer has left the
// square of 5 pixels about where it last ran (4 pixels keep it).
inline constexpr int kHoverTolerance = 5;
inline bool StillNear(short lastX, short lastY, int x, int y) {
  return std::abs(x - lastX) < kHoverTolerance && std::abs(y - lastY) < kHoverTolerance;
}

}  // namespace orbis3d
