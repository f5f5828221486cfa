/*
 * Picks a viewport's label by projection first and view code second, and derives the shadow colour
 * channel by channel. It keeps no state, and the texts are string literals, so callers must not
 * free them.
 */
#include "viewer3d/src/viewing/orbis_view_label.h"

namespace {

float OrbisLabelDarken(float channel) {
  const float darker = channel - 0.1f;
  // 0.5 becomes 0.4, but 0.12 would drop to 0.02 and so stays 0.12.
  return darker <= 0.05f ? channel : darker;
}

}  // namespace

namespace orbis3d {

const WCHAR* ViewLabelText(int code, uint16_t projection) {
  if (projection == 0) {
    switch (code) {
      case 1: return u"Persp. Front";
      case 2: return u"Persp. Back";
      case 3: return u"Persp. Top";
      case 4: return u"Persp. Bottom";
      case 5: return u"Persp. Left";
      case 6: return u"Persp. Right";
      default: return u"Persp.";
    }
  }
  if (projection != 1) return nullptr;
  switch (code) {
    // Codes 10 and 20 apart share a name: 3, 13 and 23 are all Top.
    case 1: case 11: case 21: return u"Front";
    case 2: case 12: case 22: return u"Back";
    case 3: case 13: case 23: return u"Top";
    case 4: case 14: case 24: return u"Bottom";
    case 5: case 15: case 25: return u"Right";
    case 6: case 16: case 26: return u"Left";
    case 9: return u"Cross-Section";
    case 10: return u"2D Mode";
    default: return u"Isometric";
  }
}

GL_Color ViewLabelShadow(const GL_Color& top) {
  return GL_Color(OrbisLabelDarken(top.Red()), OrbisLabelDarken(top.Green()), OrbisLabelDarken(top.Blue()));
}

}  // namespace orbis3d
