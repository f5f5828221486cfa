// The kernel's pick arguments for a window position in a viewport: eye,
// ray, screen transform, normalised position and diagonal.
#pragma once

#include "renderer/iks_graphics.h"
#include "utility/gp_point.h"
#include "viewer3d/gl/gl_viewport.h"

namespace orbis3d {

struct PickFrame {
  float eye[3] = {};
  float direction[3] = {};   // the ray's unit direction
  float rayStart[3] = {};
  double screen[16] = {};    // model-view x projection, as stored
  float xs = 0;              // -1 .. 1 across the drawing area
  float ys = 0;
  float diagonal = 0;
  bool parallel = false;
  GP_Point<double> eyePoint;
};

// (x, y): window pixels from the bottom. False when the viewport has no
// camera or its drawing area is less than a pixel wide or high (the
// normalised position divides by its size).
bool BuildPickFrame(IKSGraphics& renderer, const GL_Viewport& viewport, int x, int y, PickFrame& frame);

}  // namespace orbis3d
