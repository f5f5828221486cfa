// Construction math on the kernel's vectors: line/plane intersection, the
// point of a line nearest to a pick ray and the centre of the circle through
// three points. Intermediate values are double, results f32.
#pragma once

#include "kernel/src/math/vantre_vector.h"

namespace VantreGeometry {

// Line P + t D against the plane N . X + d = 0. A line parallel to the plane
// (|D . N| < 1e-6) gives (0, 0, 0) and leaves `ahead` as it was; otherwise
// `ahead` tells whether t >= 0.
VantreVector IntersectLinePlane(const VantreVector& p, const VantreVector& d, const VantreVector& n, double offset,
                                bool& ahead);

// The point of the line S + t L closest to the ray from E along R: the line
// cut by the plane that holds the ray and the common perpendicular.
VantreVector ClosestPointToRay(const VantreVector& e, const VantreVector& r, const VantreVector& s,
                               const VantreVector& l);

// Centre of the circle through A, B and C; (0, 0, 0) for collinear points.
VantreVector Circumcentre(const VantreVector& a, const VantreVector& b, const VantreVector& c);

}  // namespace VantreGeometry
