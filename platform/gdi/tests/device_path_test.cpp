#include "platform/gdi/device_path.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

namespace {

// A 100 x 100 white surface with `draw`'s path filled or stroked (2 pixels
// wide) in black; whether (x, y) came out dark.
class DrawnPath {
 public:
  // `dashes`, in device pixels, for a stroke.
  DrawnPath(const std::function<void(ks::gdi::DevicePath&)>& draw, bool fill, double scale = 1,
            std::vector<double> dashes = {}) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 100);
    cairo_t* cr = cairo_create(surface_);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, scale, scale);
    ks::gdi::DevicePath path(cr);
    draw(path);
    cairo_set_line_width(cr, 2 / scale);
    for (double& d : dashes) d /= scale;
    cairo_set_dash(cr, dashes.data(), int(dashes.size()), 0);
    path.AppendCut(cr, fill);
    cairo_set_source_rgb(cr, 0, 0, 0);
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

// A dashed stroke cut to the square goes on in the pattern's phase of the
// whole figure, wherever the figure starts, leaves and comes back:
// otherwise its dashes would crawl along it as the view pans.
TEST(DevicePath, AFarDashedStrokeKeepsItsPhaseOnTheSurface) {
  constexpr double kOut = 1e6;  // past the square, within doubles' exact sums
  struct Case {
    const char* name;
    double scale;
    std::function<void(ks::gdi::DevicePath&)> draw;
    int row;
    // How far along the figure the stroke is at pixel column x's centre.
    std::function<double(double)> along;
  };
  const Case cases[] = {
      {"a line from far left", 1, [](auto& p) { p.MoveTo(-kOut - 5, 50), p.LineTo(kOut, 50); }, 50,
       [](double x) { return x + kOut + 5; }},
      {"the same under a scale", 1e3,
       [](auto& p) { p.MoveTo((-kOut - 5) / 1e3, 50 / 1e3), p.LineTo(kOut / 1e3, 50 / 1e3); }, 50,
       [](double x) { return x + kOut + 5; }},
      {"the way back of a line that leaves and comes back", 1,
       [](auto& p) { p.MoveTo(-kOut - 5, 50), p.LineTo(kOut, 50), p.LineTo(kOut, 63), p.LineTo(-kOut, 63); }, 63,
       [](double x) { return 2 * kOut + 5 + 13 + (kOut - x); }},
      {"a closed figure from the surface", 1,
       [](auto& p) {
         p.MoveTo(3, 30), p.LineTo(kOut, 30), p.LineTo(kOut, 70), p.LineTo(-kOut, 70), p.LineTo(-kOut, 30);
         p.Close();
       },
       70, [](double x) { return (kOut - 3) + 40 + (kOut - x); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DrawnPath drawn(c.draw, false, c.scale, {10, 10});
    for (int x = 0; x < 100; ++x) {
      const double phase = std::fmod(c.along(x + 0.5), 20);
      if (phase > 2 && phase < 8) {
        EXPECT_TRUE(drawn.Dark(x, c.row)) << "column " << x;
      }
      if (phase > 12 && phase < 18) {
        EXPECT_FALSE(drawn.Dark(x, c.row)) << "column " << x;
      }
    }
  }
}

// A curve's dashes where it crosses the surface are those cairo draws
// where it reaches the whole curve: one cubic 200,000 pixels wide, its
// lowest point (50, 50), its ends past the square.
TEST(DevicePath, AFarDashedCurveKeepsItsPhaseOnTheSurface) {
  const auto curve = [](auto& p) {
    p.MoveTo(-99950, 30050);
    p.CurveTo(-29950, -9950, 30050, -9950, 100050, 30050);
  };
  const DrawnPath cut(curve, false, 1, {7, 5, 3, 4});
  cairo_surface_t* whole = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 100);
  cairo_t* cr = cairo_create(whole);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  ks::gdi::CairoPath native(cr);
  curve(native);
  const double dashes[] = {7, 5, 3, 4};
  cairo_set_dash(cr, dashes, 4, 0);
  cairo_set_line_width(cr, 2);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_stroke(cr);
  cairo_destroy(cr);
  cairo_surface_flush(whole);
  int dark = 0, differ = 0;
  for (int y = 0; y < 100; ++y) {
    const auto* row = cairo_image_surface_get_data(whole) + y * cairo_image_surface_get_stride(whole);
    for (int x = 0; x < 100; ++x) {
      const bool expected = (reinterpret_cast<const uint32_t*>(row)[x] & 0xFF) < 128;
      dark += expected;
      differ += expected != cut.Dark(x, y);
    }
  }
  cairo_surface_destroy(whole);
  EXPECT_GT(dark, 50);
  EXPECT_LE(differ, 4);  // a pixel at a dash's end may round either way
}

TEST(DevicePath, PointsThatAreNotFiniteAreLeftOut) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const DrawnPath line([nan](auto& p) { p.MoveTo(10, 50), p.LineTo(nan, 0), p.LineTo(90, 50); }, false);
  EXPECT_TRUE(line.Dark(50, 50));
}

}  // namespace
