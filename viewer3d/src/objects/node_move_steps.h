// The pacing and matrices of a node's moves, shared by the node object and
// its tests.
//
//   GL_InterpEngine2 engine(0.0, 1.0);
//   engine.SetStepCount(orbis3d::NodeAnimationSteps(scene.GetFrameRate()));
//   engine.SetFactor(orbis3d::kNodeAnimationFactor);
#pragma once

#include "utility/gp_transform.h"
#include "utility/gp_vector.h"

namespace orbis3d {

inline constexpr double kNodeAnimationFactor = 2.5;
inline constexpr double kNodeAnimationSteps = 40;

// Steps of an animated relative move at `framesPerSecond`: 40, fewer below
// three frames a second (F x 40 / 6), so a slow view takes few steps.
inline double NodeAnimationSteps(double framesPerSecond) {
  if (framesPerSecond > 0 && framesPerSecond <= 3) return framesPerSecond * kNodeAnimationSteps / 6;
  return kNodeAnimationSteps;
}

// diag(x, y, z, 1) with its exact inverse; identity when a factor is 0.
inline GP_Transform<double> NodeScale(double x, double y, double z) {
  GP_Transform<double> t;
  if (x == 0 || y == 0 || z == 0) return t;
  const double m[16] = {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1};
  const double inv[16] = {1 / x, 0, 0, 0, 0, 1 / y, 0, 0, 0, 0, 1 / z, 0, 0, 0, 0, 1};
  t.Set(m, inv);
  return t;
}

// Frame coordinates to world (points are rows: the axes, then the origin).
inline GP_Transform<double> FrameToWorld(const GP_Vector<double>& x, const GP_Vector<double>& y,
                                         const GP_Vector<double>& z, const GP_Vector<double>& origin) {
  const double m[16] = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, origin.x, origin.y, origin.z, 1};
  return GP_Transform<double>(m);
}

// O expressed in a frame: into the frame, O, back to the world.
inline GP_Transform<double> InFrame(const GP_Transform<double>& toFrame, const GP_Transform<double>& o,
                                    const GP_Transform<double>& toWorld) {
  GP_Transform<double> m = toFrame;
  m.Compose(o);
  m.Compose(toWorld);
  return m;
}

// All 16 entries within 0.0025.
inline bool NearTransforms(const GP_Transform<double>& a, const GP_Transform<double>& b) {
  for (int i = 0; i < 16; ++i)
    if (a.Matrix()[i] - b.Matrix()[i] > 0.0025 || b.Matrix()[i] - a.Matrix()[i] > 0.0025) return false;
  return true;
}

}  // namespace orbis3d
