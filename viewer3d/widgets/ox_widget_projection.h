// A world point projected into a viewport's window pixels (y up), with
// the viewport's own matrices and drawing area, as the renderer projects
// it; false when the point lies in the eye plane.
#pragma once

#include "utility/gp_point.h"
#include "viewer3d/gl/gl_viewport.h"

bool OX_ProjectToScreen(const GL_Viewport& viewport, const GP_Point<double>& point, double& sx, double& sy);

// The handle's square of 6 pixels about (sx, sy), strictly inside.
inline bool OX_NearHandle(double sx, double sy, int x, int y) {
  return sx - 6 < x && x < sx + 6 && sy - 6 < y && y < sy + 6;
}
