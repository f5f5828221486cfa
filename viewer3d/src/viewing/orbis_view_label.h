// The view-name label of a viewport: its text for the camera's standard-view
// code and projection, and the colours it takes from the background's top
// colour.
//
//   const WCHAR* text = orbis3d::ViewLabelText(code, projection);  // null: no label
//   GL_Color shadow = orbis3d::ViewLabelShadow(top);
#pragma once

#include <cstdint>

#include "platform/base/types.h"
#include "viewer3d/gl/gl_color.h"

namespace orbis3d {

// Perspective (0): "Persp. Front" ... "Persp. Right" for codes 1 to 6, else
// "Persp."; parallel (1): the names of the standard views, "Cross-Section",
// "2D Mode", else "Isometric". Codes 5 and 6 name opposite sides in the two
// projections. Other projections: null.
const WCHAR* ViewLabelText(int code, uint16_t projection);

// Each channel minus 0.1, except a channel that would fall to 0.05 or
// below keeps its value.
GL_Color ViewLabelShadow(const GL_Color& top);

}  // namespace orbis3d
