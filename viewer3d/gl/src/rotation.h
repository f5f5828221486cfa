// Rotation of vectors and points about an axis (Rodrigues' formula), used
// by the camera's roll, turn and orbit moves.
#pragma once

#include "utility/gp_point.h"

namespace gl_detail {

// `v` rotated by `radians` about the unit `axis`, counter-clockwise when
// looking against the axis.
GP_Vector<double> Rotate(const GP_Vector<double>& v, const GP_Vector<double>& axis, double radians);

// `p` rotated about the line through `centre` along the unit `axis`.
GP_Point<double> RotateAbout(const GP_Point<double>& p, const GP_Point<double>& centre,
                             const GP_Vector<double>& axis, double radians);

double DegreesToRadians(double degrees);

}  // namespace gl_detail
