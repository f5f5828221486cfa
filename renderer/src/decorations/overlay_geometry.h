// The small pieces of arithmetic the overlay drawing shares (text boxes,
// viewport borders, label snapping, the darker second colour of labels and
// the left-edge clipping of raster texts), apart from OpenGL so that they
// can be checked by themselves.
#pragma once

#include <functional>

#include "viewer3d/gl/gl_color.h"

namespace ksg {

// The box of a boxed raster text: content width + 10 when that exceeds 30,
// else 30; the content height when it exceeds 7, else 8 (both compared as
// unsigned numbers, as the box fields are).
struct TextBoxSize {
  int width;
  int height;
};
TextBoxSize RasterTextBox(int contentWidth, int contentHeight);

// A viewport border of `width` pixels: the bevel sits ceil(width / 2) in
// from the edges and is drawn width + 1 wide.
struct BorderGeometry {
  int inset;
  float lineWidth;
};
BorderGeometry ViewportBorder(int width);

// A fraction of 0.5 or more rounds up, anything less down.
double SnapToPixel(double value);

// Each component lowered by 0.1 where the result stays above 0.05.
GL_Color Darkened(const GL_Color& colour);

// Where a raster text that starts left of the window (x < -1) resumes:
// the first byte wholly inside and its x. `widthOf(n)` measures the first
// n bytes in pixels. `first` equals `count` when no byte is inside.
struct ClippedStart {
  int first;
  int x;
};
ClippedStart ClipAtLeftEdge(double x, int count, const std::function<int(int)>& widthOf);

}  // namespace ksg
