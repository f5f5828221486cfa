// The viewing transform of a viewport's camera: the one gluLookAt that the
// frame set-up multiplies onto the identity model-view matrix.
//
// For the orthographic standard views of a plain camera the target's two
// components across the viewing axis are taken out of both eye and target,
// so the look-at is centred on the viewing axis through the world origin
// (the camera's pan offsets place the view instead); a relative camera, and
// every perspective or free view, gets the plain look-at from eye to target.
#pragma once

#include <cstdint>

class GL_Camera;

namespace ksg {

struct CameraPose {
  double eye[3];
  double target[3];
  double up[3];
  int viewType;    // the camera's 16-bit view code
  int projection;  // 0 perspective, 1 orthographic
  bool relative;   // the camera's is-relative answer
};

struct LookAt {
  double eye[3];
  double centre[3];
  double up[3];
};

LookAt CameraLookAt(const CameraPose& pose);
CameraPose PoseOf(const GL_Camera& camera);
// gluLookAt of the camera's look-at on the current matrix.
void ApplyCameraView(const GL_Camera& camera);

}  // namespace ksg
