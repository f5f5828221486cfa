// The free-edge markup's measures of a chain of points: its length (no
// closing segment), the plane fitted through it when no edge object gives
// one, and the centre of the area a closed planar chain encloses (the
// centre of a slot): the centroid of the chain projected onto a coordinate
// plane chosen by the plane's normal, completed from the plane.
//
//   const EdgePlane plane = FitEdgePlane(points);   // (0, 0, 1, 0) when they are collinear
//   const GP_Point<double> centre = SlotCentre(points, plane);
#pragma once

#include <vector>

#include "utility/gp_point.h"

namespace ombra {

// a x + b y + c z + d = 0, the normal not normalised.
struct EdgePlane {
  double a = 0, b = 0, c = 0, d = 0;
  bool IsZero() const { return a == 0 && b == 0 && c == 0 && d == 0; }
};

double ChainLength(const std::vector<GP_Point<double>>& points);
// Through the first point, spanned by p1 - p0 and the first further point
// off that line; (0, 0, 1, 0) for fewer than three points or a straight chain.
EdgePlane FitEdgePlane(const std::vector<GP_Point<double>>& points);
// The centroid of the chain in the coordinate plane the normal points away
// from (a normal component counts as one when 0.999 < |value| < 1.0001 and
// as zero below 0.0001), its missing coordinate taken from the plane.
GP_Point<double> SlotCentre(const std::vector<GP_Point<double>>& points, const EdgePlane& plane);

}  // namespace ombra
