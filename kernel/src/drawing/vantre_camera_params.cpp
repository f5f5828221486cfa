/*
 * Stores one camera setting and refreshes the values derived from it, the view direction and the
 * half-angle tangent.
 */
#include "kernel/src/drawing/vantre_camera_params.h"

#include <cmath>

void VantreCameraParams::Set(const VantreVector& eyePoint, const VantreVector& targetPoint,
                             const VantreVector& upVector, float zoomValue, float angle, float aspect,
                             float nearPlane, float farPlane) {
  const VantreVector oldEye = eye;
  const VantreVector oldTarget = target;
  eye = eyePoint;
  target = targetPoint;
  up = upVector;
  up.Normalize();
  zoom = zoomValue;
  viewAngle = angle;
  aspectRatio = aspect;
  nearClip = nearPlane;
  farClip = farPlane;
  // Needs the copies taken above, since both fields are already overwritten here.
  if (!eye.IsEqual(oldEye) || !target.IsEqual(oldTarget)) {
    viewDirection = target.Subtract(eye);
    viewDirection.Normalize();
  }
  // An angle of 40 degrees gives tan(20 degrees), about 0.364.
  halfAngleTangent = static_cast<float>(std::tan(static_cast<double>(angle) * 3.141592653589793 / 180.0 / 2.0));
}
