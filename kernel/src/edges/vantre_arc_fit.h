// The circle fit of a point chain around segment a (points a and a + 1):
// a circle seeded from the segment and a neighbouring point, grown over the
// neighbouring points that stay on it, in its plane (0.1 model units) and
// turning less than 35 degrees per segment, refitted once four points
// joined, then checked point by point. coarse (the mesh's section outline)
// takes looser tolerances and seeds over two segments. The arc comes back
// in chain order (front: points met walking backward); closed chains wrap.
//
//   std::vector<VantreVector> arc;  VantreVector centre;
//   if (vantre::FitArc(points, s, arc, centre, false)) ...
//
// ClipArcToSection: the arc's points (world coordinates) on the kept side of
// a world plane (value n . p + d > 0), with the crossing points where the
// arc leaves or enters it.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "kernel/src/math/vantre_vector.h"

namespace vantre {

bool FitArc(std::span<const VantreVector> points, size_t a, std::vector<VantreVector>& arc, VantreVector& centre,
            bool coarse);

std::vector<VantreVector> ClipArcToSection(const std::vector<VantreVector>& points, const VantreVector& n, double d);

}  // namespace vantre
