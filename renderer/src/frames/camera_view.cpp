#include "renderer/src/frames/camera_view.h"

#include "viewer3d/gl/gl_camera.h"

// OpenGL comes last: it keeps the calling-convention markers the platform
// headers define.
#include <GL/glu.h>

namespace ksg {
namespace {

// Which axes lie across the viewing direction of an orthographic standard
// view: the target's components along them are removed.
struct Lateral {
  bool x, y, z;
};

Lateral LateralAxesOf(int viewType) {
  switch (viewType) {
    case 1: case 2: case 10: case 23: case 24: return {true, true, false};   // looking along z
    case 3: case 4: case 21: case 22: return {true, false, true};            // along y
    case 5: case 6: case 25: case 26: return {false, true, true};            // along x
    default: return {false, false, false};
  }
}

}  // namespace

LookAt CameraLookAt(const CameraPose& pose) {
  LookAt look{};
  for (int i = 0; i < 3; ++i) {
    look.eye[i] = pose.eye[i];
    look.centre[i] = pose.target[i];
    look.up[i] = pose.up[i];
  }
  if (pose.projection != 1 || pose.relative) return look;
  const Lateral lateral = LateralAxesOf(pose.viewType);
  const bool remove[3] = {lateral.x, lateral.y, lateral.z};
  for (int i = 0; i < 3; ++i) {
    if (!remove[i]) continue;
    look.eye[i] -= pose.target[i];
    look.centre[i] = 0.0;
  }
  return look;
}

CameraPose PoseOf(const GL_Camera& camera) {
  const auto& eye = camera.GetEye();
  const auto& target = camera.GetTarget();
  const auto& up = camera.GetUp();
  return {{eye.x, eye.y, eye.z},
          {target.x, target.y, target.z},
          {up.x, up.y, up.z},
          static_cast<uint16_t>(camera.GetViewType()),
          camera.GetProjection(),
          camera.IsRelative()};
}

void ApplyCameraView(const GL_Camera& camera) {
  const LookAt look = CameraLookAt(PoseOf(camera));
  gluLookAt(look.eye[0], look.eye[1], look.eye[2], look.centre[0], look.centre[1], look.centre[2], look.up[0],
            look.up[1], look.up[2]);
}

}  // namespace ksg
