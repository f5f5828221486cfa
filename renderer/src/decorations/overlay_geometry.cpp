/*
 * Works out the overlay's sizes, snapped positions, darker colours and clipping from plain
 * numbers, with no drawing and no state kept between calls.
 */
#include "renderer/src/decorations/overlay_geometry.h"

#include <algorithm>
#include <cmath>

namespace ksg {

TextBoxSize RasterTextBox(int contentWidth, int contentHeight) {
  const int width = static_cast<unsigned>(contentWidth + 10) > 30u ? contentWidth + 10 : 30;
  const int height = static_cast<unsigned>(contentHeight) > 7u ? contentHeight : 8;
  return {width, height};
}

BorderGeometry ViewportBorder(int width) {
  return {static_cast<int>(std::ceil(width / 2.0)), static_cast<float>(width + 1)};
}

double SnapToPixel(double value) {
  // Because of the floor, halves go up for negative values too: -2.5 gives -2, where std::round
  // would give -3.
  const double whole = std::floor(value);
  return value - whole >= 0.5 ? whole + 1 : whole;
}

GL_Color Darkened(const GL_Color& colour) {
  auto lower = [](float c) { return c - 0.1f > 0.05f ? c - 0.1f : c; };
  return GL_Color(lower(colour.Red()), lower(colour.Green()), lower(colour.Blue()));
}

ClippedStart ClipAtLeftEdge(double x, int count, const std::function<int(int)>& widthOf) {
  // The glyph lists hold at most 255 bytes of a text.
  const int n = std::min(count, 254);
  for (int i = 0; i < n; ++i) {
    const int width = widthOf(i + 1);
    // With x = -12.5 and prefix widths 5, 10 and 15, the third prefix is the first to reach 0,
    // giving first = 3 and x = -12 + 15 = 3.
    if (x + width >= 0) return {i + 1, static_cast<int>(std::trunc(x)) + width};
  }
  return {count, 0};
}

}  // namespace ksg
