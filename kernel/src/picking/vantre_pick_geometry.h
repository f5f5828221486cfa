// The numeric tests every pick shares: the angle between two unit
// directions, the screen-space test of a pick point against a segment and
// the test of an unbounded line against a box. Screen matrices are the
// caller's 16 doubles in the row-vector convention (a point p maps to p M,
// then the perspective divide by the fourth coordinate).
//
//   VantreVector hit;
//   if (vantre::SegmentPickTest(a, b, screen, x, y, diagonal, hit)) ...
//   if (!vantre::LineHitsBox(eye, direction, box)) return false;
#pragma once

#include "kernel/src/math/vantre_bbox.h"
#include "kernel/src/math/vantre_vector.h"

namespace vantre {

// Degrees between unit directions u and v: 0 when u . v (float) exceeds
// 0.999999999999, 180 below -0.999999999999, else acos in float.
float AngleBetween(const VantreVector& u, const VantreVector& v);

// The turning angle of the edge walks: 0 when the float dot product is 1
// or more, 179 when it is -1 or less, else AngleBetween.
float TurnAngle(const VantreVector& u, const VantreVector& v);

// Whether the pick point (px, py) lies within 9 / scale of the projected
// segment P0-P1, with the foot's parameter t in [-1e-6, 1.000001]; hit is
// then P0 + t (P1 - P0). A segment that projects to one point never hits.
bool SegmentPickTest(const VantreVector& p0, const VantreVector& p1, const double* screen, float px, float py,
                     float scale, VantreVector& hit);

// Whether the line o + t r (t of either sign) crosses a face of the box
// grown by 0.0001; the faces are tried z, x, y. An empty box is missed.
bool LineHitsBox(const VantreVector& o, const VantreVector& r, const VantreBBox& box);

}  // namespace vantre
