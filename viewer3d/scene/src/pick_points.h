// Results of the kernel's picks as the scene link hands them on.
#pragma once

#include <cmath>

#include "viewer3d/scene/ox_scene_graph.h"

namespace orbis3d {

// The kernel's arc array: its first float rounded up gives the point
// count n, x y z of each point follow. n below 1 appends nothing.
inline void AppendArcPoints(const float* arc, OX_PointList& points) {
  if (!arc || !(arc[0] >= 1.0f) || arc[0] > 1e7f) return;
  const int n = int(std::ceil(arc[0]));
  for (int i = 0; i < n; ++i) points.emplace_back(arc[1 + 3 * i], arc[2 + 3 * i], arc[3 + 3 * i]);
}

// The occlusion test of a point pick: the picked point p is not hidden
// behind the surface hit q that the ray meets first.
inline bool NotHidden(const GP_Point<double>& eye, const GP_Point<double>& p, const GP_Point<double>& q) {
  const GP_Vector<double> toPoint = eye - p, toSurface = eye - q;
  return toPoint.Dot(toPoint) <= toSurface.Dot(toSurface) + 0.01;
}

}  // namespace orbis3d
