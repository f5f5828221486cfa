/*
 * Builds the explode rotation by way of a quaternion, which stays the identity for a negligible
 * angle.
 */
#include "viewer3d/scene/src/scene_values.h"

namespace orbis3d {

GP_Transform<double> ExplodeRotation(const GP_UnitVector<double>& axis, double degrees) {
  const double theta = degrees * 0.017453292519943295;
  double x = 0, y = 0, z = 0, w = 1;
  if (std::fabs(theta) > 1e-7) {
    const double s = std::sin(theta / 2);
    x = axis.x * s, y = axis.y * s, z = axis.z * s, w = std::cos(theta / 2);
  }
  // For a unit axis s is 2. A turn of 90 degrees about z has z = w = 0.7071, so the first row
  // becomes (0, 1, 0): images of the axes stand in rows.
  const double s = 2 / (x * x + y * y + z * z + w * w);
  const double m[16] = {1 - s * (y * y + z * z), s * (x * y + w * z),     s * (x * z - w * y),     0,
                        s * (x * y - w * z),     1 - s * (x * x + z * z), s * (y * z + w * x),     0,
                        s * (x * z + w * y),     s * (y * z - w * x),     1 - s * (x * x + y * y), 0,
                        0,                       0,                       0,                       1};
  return GP_Transform<double>(m);
}

}  // namespace orbis3d
