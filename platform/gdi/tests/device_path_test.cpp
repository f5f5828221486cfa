#include "platform/gdi/device_path.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>

namespace {

// A 100 x 100 white surface with `draw`'s path filled or stroked (2 pixels
// wide) in black; whether (x, y) came out dark.
class DrawnPath {
 public:
  DrawnPath(const std::function<void(ks::gdi::DevicePath&)>& draw, bool fill, double scale = 1) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 100);
    cairo_t* cr = cairo_create(surface_);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, scale, scale);
    ks::gdi::DevicePath path(cr);
    draw(path);
    path.AppendCut(cr, fill);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 2 / scale);
    fill ? cairo_fill(cr) : cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
  }
  ~DrawnPath() { cairo_surface_destroy(surface_); }
  bool Dark(int x, int y) const {
    const auto* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    return (reinterpret_cast<const uint32_t*>(row)[x] & 0xFF) < 128;
  }

 private:
  cairo_surface_t* surface_;
};

constexpr double kFar = 1e12;  // far past cairo's 24.8 fixed point

TEST(DevicePath, FarLinesAreDrawnWhereTheyCrossTheSurface) {
  // A diagonal through the surface from a trillion pixels away on both sides.
  const DrawnPath diagonal([](auto& p) { p.MoveTo(-kFar, -kFar), p.LineTo(kFar, kFar); }, false);
  EXPECT_TRUE(diagonal.Dark(20, 20));
  EXPECT_TRUE(diagonal.Dark(80, 80));
  EXPECT_FALSE(diagonal.Dark(20, 80));
  // The same under a matrix that makes small user coordinates far.
  const DrawnPath scaled([](auto& p) { p.MoveTo(-1, 50e-12), p.LineTo(1, 50e-12); }, false, 1e12);
  EXPECT_TRUE(scaled.Dark(10, 50));
  EXPECT_TRUE(scaled.Dark(90, 50));
  EXPECT_FALSE(scaled.Dark(50, 20));
}

TEST(DevicePath, AFarOpenFigureFilledClosesAlongItsOwnClosingEdge) {
  // The figure's closing edge runs along y = 50 across the surface; its
  // other edges lie far above it.
  const DrawnPath open([](auto& p) { p.MoveTo(-kFar, 50), p.LineTo(50, -kFar), p.LineTo(kFar, 50); }, true);
  EXPECT_TRUE(open.Dark(50, 40));
  EXPECT_TRUE(open.Dark(5, 45));
  EXPECT_FALSE(open.Dark(50, 60));
  // Stroked, the figure stays open: no line along its closing edge.
  const DrawnPath stroked([](auto& p) { p.MoveTo(-kFar, 50), p.LineTo(50, -kFar), p.LineTo(kFar, 50); }, false);
  EXPECT_FALSE(stroked.Dark(50, 50));
}

TEST(DevicePath, AFarCircleIsDrawnWhereItsEdgeCrossesTheSurface) {
  // A circle a trillion pixels wide whose top runs through y = 50.
  const auto circle = [](auto& p) { p.Arc(50, 50 + kFar, kFar, kFar, 0, 2 * std::numbers::pi), p.Close(); };
  const DrawnPath filled(circle, true);
  EXPECT_TRUE(filled.Dark(50, 60));
  EXPECT_TRUE(filled.Dark(5, 95));
  EXPECT_FALSE(filled.Dark(50, 40));
  const DrawnPath stroked(circle, false);
  EXPECT_TRUE(stroked.Dark(10, 50));
  EXPECT_TRUE(stroked.Dark(90, 50));
  EXPECT_FALSE(stroked.Dark(50, 60));
  EXPECT_FALSE(stroked.Dark(50, 40));
}

TEST(DevicePath, PointsThatAreNotFiniteAreLeftOut) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const DrawnPath line([nan](auto& p) { p.MoveTo(10, 50), p.LineTo(nan, 0), p.LineTo(90, 50); }, false);
  EXPECT_TRUE(line.Dark(50, 50));
}

}  // namespace
