// The near and far clip distances of a frame, from the scene extents and
// the camera: far reaches past the scene, near stays in front of it, the
// ratio far / near is held to what the depth buffer resolves (1000 with at
// least 24 bits, else 500), and both are rounded so that they change in
// steps rather than at every small camera move. Lengths count in units of 1
// for scenes of a unit or more across and in the power of ten at or above
// the diagonal for smaller ones, so the floor of the near plane (0.001), the
// rounding steps and the least range (1) shrink with the scene.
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
