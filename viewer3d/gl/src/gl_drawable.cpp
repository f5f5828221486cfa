#include "viewer3d/gl/gl_drawable.h"

#include <atomic>

namespace {
// The scales are process-wide: every control on every thread draws its grid,
// rulers and labels with them, and any of those controls may set them while
// another draws. Atomics keep each read whole without a lock on the draw path.
std::atomic<double> g_unitScale{1.0};
std::atomic<float> g_labelScale{1.0f};
std::atomic<bool> g_labelScaleSet{false};
}  // namespace

GL_Drawable::GL_Drawable(double unitScale) {
  if (unitScale > 0.0) g_unitScale = unitScale;
}

GL_Drawable::~GL_Drawable() { m_tag = 0; }

void GL_Drawable::SetState(int state) { m_state = state; }

double GL_GetUnitScale() { return g_unitScale; }

// A scale that is not positive would make every grid and ruler step zero or
// infinite, so it is ignored.
void GL_SetUnitScale(float scale) {
  if (scale > 0.0f) g_unitScale = scale;
}

float GL_GetLabelScale() { return g_labelScale; }

bool GL_IsLabelScaleSet() { return g_labelScaleSet; }

void GL_SetLabelScale(float scale) {
  g_labelScale = scale;
  g_labelScaleSet = true;
}

void GL_ResetLabelScale() {
  g_labelScale = 1.0f;
  g_labelScaleSet = false;
}
