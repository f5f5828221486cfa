/*
 * Turns a window position into the numbers the kernel's picks take. The camera gives the eye and
 * the kind of projection, the viewport's two matrices give the screen transform, and the renderer
 * maps the pixel to a world point from which the viewport makes the ray. The frame is written only
 * after the camera and size checks pass.
 */
#include "viewer3d/scene/src/pick_frame.h"

#include <algorithm>
#include <cmath>

namespace orbis3d {

bool BuildPickFrame(IKSGraphics& renderer, const GL_Viewport& viewport, int x, int y, PickFrame& frame) {
  const GL_Camera* camera = viewport.GetCamera();
  const int cx = viewport.GetClientX(), cy = viewport.GetClientY();
  const int width = viewport.GetClientWidth(), height = viewport.GetClientHeight();
  if (!camera || width < 1 || height < 1) return false;

  const GP_Point<double>& eye = camera->GetEye();
  frame.eyePoint = eye;
  frame.eye[0] = float(eye.x), frame.eye[1] = float(eye.y), frame.eye[2] = float(eye.z);
  // Widening before the multiplication keeps the squares from overflowing int.
  frame.diagonal = float(std::sqrt(double(width) * width + double(height) * height));

  double modelView[16], projection[16];
  std::copy_n(viewport.GetModelViewMatrix(), 16, modelView);
  std::copy_n(viewport.GetProjectionMatrix(), 16, projection);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += modelView[r * 4 + k] * projection[k * 4 + c];
      frame.screen[r * 4 + c] = sum;
    }

  // The centre of the drawing area maps to 0: with a width of 160, a position 120 pixels in gives
  // (120 - 80) / 80 = 0.5.
  const double inside[2] = {double(x - cx), double(y - cy)};
  frame.xs = float((inside[0] - width / 2.0) / (width / 2.0));
  frame.ys = float((inside[1] - height / 2.0) / (height / 2.0));

  double wx = 0, wy = 0, wz = 0;
  renderer.GetWorldCoordinates(x, y, cx, cy, width, height, modelView, projection, &wx, &wy, &wz);
  const GL_PickRay ray = viewport.GetPickRay(wx, wy, wz);
  frame.direction[0] = float(ray.direction.x), frame.direction[1] = float(ray.direction.y);
  frame.direction[2] = float(ray.direction.z);
  frame.rayStart[0] = float(ray.point.x), frame.rayStart[1] = float(ray.point.y), frame.rayStart[2] = float(ray.point.z);
  frame.parallel = camera->IsParallel();
  return true;
}

}  // namespace orbis3d
