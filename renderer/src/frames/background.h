// The background of a viewport: one full-viewport quad on the far plane,
// drawn before anything else of the frame, in one colour or shaded from
// four corner colours. The quad writes the farthest depth into every pixel,
// so it is also the viewport's depth clear.
#pragma once

#include "viewer3d/gl/gl_color.h"

namespace ksg {

// Corner colours of a shaded background.
struct BackgroundCorners {
  GL_Color topLeft, topRight, bottomRight, bottomLeft;
};

// oneColor + autoSmooth: derived from the base colour, darker at the top and
// lighter at the bottom; oneColor alone: the base colour everywhere; else
// the top colour above and the bottom colour below.
BackgroundCorners ShadedCorners(const GL_Color& base, const GL_Color& top, const GL_Color& bottom, bool autoSmooth,
                                bool oneColor);

void DrawSolidBackground(const GL_Color& colour);
void DrawShadedBackground(const BackgroundCorners& corners);

}  // namespace ksg
