// The control's PMI display settings, handed to the PMI document before
// each PMI pass: four switches, auto-rotation and the annotation planes'
// colour (channels 0 to 1). The defaults are the PMI document's own.
//
//   space->put_AnnotationPlanesColor(orbis3d::PmiPlaneColour(display.planeColour));
#pragma once

#include "platform/base/types.h"
#include "viewer3d/gl/gl_color.h"

namespace orbis3d {

struct PmiDisplay {
  bool planesStayOnTop = false;
  bool annotationsStayOnTop = false;
  bool planesAngleFading = true;
  bool annotationsAngleFading = true;
  bool annotationsAutoRotate = true;
  GL_Color planeColour{1.0f, 119 / 255.0f, 0.0f};
};

// 0xFF000000 + red + green x 256 + blue x 65536, each channel (int)(value x 255).
inline LONG PmiPlaneColour(const GL_Color& c) {
  const auto channel = [](float v) { return static_cast<uint32_t>(static_cast<int>(v * 255)) & 0xFF; };
  return static_cast<LONG>(0xFF000000u + channel(c.Red()) + channel(c.Green()) * 256u + channel(c.Blue()) * 65536u);
}

}  // namespace orbis3d
