// The near and far clip distances of a frame, from the scene extents and
// the camera: far reaches past the scene, near stays in front of it, the
// ratio far / near is held to what the depth buffer resolves (1000 with at
// least 24 bits, else 500), and both are rounded so that they change in
// steps rather than at every small camera move.
#pragma once

namespace ksg {

struct ClipRange {
  double nearClip;
  double farClip;
};

struct ClipInput {
  double sceneMin[3];
  double sceneMax[3];
  double sceneDiagonal;
  double eye[3];
  double target[3];
  int depthBits;
};

ClipRange ComputeClipRange(const ClipInput& in);

}  // namespace ksg
