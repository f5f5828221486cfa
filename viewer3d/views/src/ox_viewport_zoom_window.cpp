#include "viewer3d/views/ox_viewport.h"

void OX_Viewport::ZoomWindow(int left, int right, int bottom, int top) {
  GL_Camera* camera = GetCamera();
  const double width = GetWidth(), height = GetHeight();
  if (!camera || width <= 0 || height <= 0) return;
  m_state.CaptureCamera(m_viewport);
  // The camera takes the rectangle as fractions of the viewport.
  camera->ZoomWindow((left - GetX()) / width, (right - GetX()) / width, (bottom - GetY()) / height,
                     (top - GetY()) / height);
}
