// Lines one device pixel wide written straight into an image surface's
// pixels, as GDI draws them with a thin pen: no antialiasing; a point at
// device coordinate d lights the pixel nearest to it (floor(d + 0.5), the
// grid GDI's integer coordinates name); one pixel per step along the
// longer axis (Bresenham); each segment from its first pixel up to but not
// including its last, so a polyline lights its inner corners once and its
// end point not at all. Cairo's stroker would cover the outline polygon of
// every segment instead, at many times the cost.
//
//   ks::PixelLines lines(cr);   // cr's target and clip as they are now
//   if (!lines.Usable() || !lines.Stroke(path, 0xFF000000)) cairo_stroke(cr);
//
// Usable only on an image surface (ARGB32 or RGB24, no device scale, no
// group pushed) drawn with OVER through a clip made of whole pixels (or
// none); the caller strokes with cairo otherwise. Making one clears cr's
// current path.
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace ks {

class PixelLines {
 public:
  explicit PixelLines(cairo_t* cr);
  bool Usable() const { return usable_; }
  // Draws every segment of a path of moves, lines and closes in cairo
  // device coordinates (curves: flatten first) in the straight ARGB
  // colour. False, having drawn nothing, for a curve or a coordinate
  // beyond the range the stepping holds.
  bool Stroke(const cairo_path_t* path, uint32_t argb);
  // The same for one open polyline of device points, x and y in turn.
  bool Polyline(std::span<const double> xy, uint32_t argb);

 private:
  struct Box {
    int64_t x0, y0, x1, y1;  // x0 <= x < x1
  };
  bool InReach(double x, double y) const;
  // Starts drawing in the colour (false: nothing to draw), and ends it.
  bool Start(uint32_t argb);
  void Finish();
  int64_t PixelX(double x) const { return int64_t(std::floor(x + offsetX_ + 0.5)); }
  int64_t PixelY(double y) const { return int64_t(std::floor(y + offsetY_ + 0.5)); }
  void Segment(int64_t x0, int64_t y0, int64_t x1, int64_t y1);
  void Walk(const Box& box, int64_t x0, int64_t y0, int64_t x1, int64_t y1, bool steep);
  void Plot(int64_t x, int64_t y);

  bool usable_ = false;
  cairo_surface_t* surface_ = nullptr;
  uint8_t* data_ = nullptr;
  int64_t stride_ = 0;
  double offsetX_ = 0, offsetY_ = 0;
  bool opaqueFormat_ = false;  // RGB24: every pixel opaque
  std::vector<Box> clip_;
  uint32_t pixel_ = 0;  // the premultiplied colour
  uint32_t alpha_ = 0;
  int64_t dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0;
};

}  // namespace ks
