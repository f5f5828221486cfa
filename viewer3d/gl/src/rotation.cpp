/*
 * Rotates vectors about an axis through the origin, and points about any line by shifting the
 * centre to the origin and back.
 */
#include "viewer3d/gl/src/rotation.h"

#include <cmath>
#include <numbers>

namespace gl_detail {

// The axis must have unit length, or the result is scaled. Turning x about z by a quarter turn
// leaves just z cross x, which is y.
GP_Vector<double> Rotate(const GP_Vector<double>& v, const GP_Vector<double>& axis, double radians) {
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  return v * c + axis.Cross(v) * s + axis * (axis.Dot(v) * (1.0 - c));
}

GP_Point<double> RotateAbout(const GP_Point<double>& p, const GP_Point<double>& centre,
                             const GP_Vector<double>& axis, double radians) {
  return centre + Rotate(p - centre, axis, radians);
}

double DegreesToRadians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace gl_detail
