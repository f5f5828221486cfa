// The circle through three points: the centre solves the plane of the
// points and the two bisecting planes of P1P2 and P2P3, by Gaussian
// elimination with partial pivoting. Each equation is first divided by the
// length of its normal, so the pivot bound (1e-8) is relative and a circle
// is found at any scale; collinear or coincident points have none.
#pragma once

#include "utility/gp_point.h"

namespace ombra {

struct CircleThroughPoints {
  GP_Point<double> centre;
  double radius = 0;
  // From P1 through P2 to P3 (the long way round when P2 and P3 lie on
  // opposite sides of the line through the centre and P1).
  double arcLength = 0;
};

// False ("division by zero") when the points admit no circle.
bool CircleThrough3Points(const GP_Point<double>& p1, const GP_Point<double>& p2, const GP_Point<double>& p3,
                          CircleThroughPoints& out);

}  // namespace ombra
