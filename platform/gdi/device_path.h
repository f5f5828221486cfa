// A path kept in device space in doubles, for shapes that reach past what
// cairo's paths hold (platform/gdi/cairo_reach.h): a deep zoom or a
// damaged file's scale puts them there. Cairo would wrap their points; cut
// to the square of reach first, they draw on the surface as they would on
// an unbounded one.
//
//   gdi::DevicePath path(cr);            // maps user points through cr's matrix
//   path.MoveTo(x0, y0);
//   path.LineTo(x1, y1);
//   path.Arc(cx, cy, rx, ry, 0, 2 * pi);
//   path.Close();
//   path.AppendCut(cr, /*fill=*/true);   // into cr's path, ready for cairo_fill
//   path.AppendCut(cr, /*fill=*/false);  // or, with the pen set, for cairo_stroke
//
// CairoPath takes the same calls straight into cairo's path, for shapes
// within reach, so that a shape is built once for both (BuildPath).
//
// A curve is split until each piece lies within reach, or off the inner
// half of the square, where its chord stands for it. For a fill, every
// figure is cut as closed by the polygon clipping of Sutherland and
// Hodgman, one side of the square at a time; it keeps each point's winding
// number within the square, so a fill covers the same pixels, and what it
// adds runs along the square's sides, off any surface. For a stroke, each
// part of a figure within the square becomes a figure of its own (a closed
// figure stays closed only when nothing of it is cut), started in the dash
// pattern's phase of the whole figure there, so that dashes stay in place
// on a drawing as the view pans.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

namespace ks::gdi {

class DevicePath {
 public:
  explicit DevicePath(cairo_t* cr);
  // The calls that follow map their points through cr's matrix as it is now.
  void Follow(cairo_t* cr) { cairo_get_matrix(cr, &matrix_); }

  // Points that are not finite are left out, as cairo leaves them out.
  void MoveTo(double x, double y);
  void LineTo(double x, double y);
  void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
  // The arc of the ellipse of centre (cx, cy) and radii (rx, ry) from
  // angle a0 to a1 of its unit circle (a1 < a0 runs the other way), joined
  // to the current point by a line, as cairo_arc joins it.
  void Arc(double cx, double cy, double rx, double ry, double a0, double a1);
  void Rectangle(double x, double y, double width, double height);
  void Close();
  // The next arc starts a figure of its own, not joined by a line.
  void NewSubPath();
  bool HasCurrentPoint() const { return hasCurrentPoint_; }

  // Appends the path, cut to the square of reach, to cr's path. For a
  // stroke, call it with the pen set, under the matrix it strokes with: a
  // figure's parts within the square become figures of their own, each
  // starting in the phase of cr's dash pattern where the whole figure
  // stands there (cairo starts the pattern afresh at every figure).
  void AppendCut(cairo_t* cr, bool fill) const;

 private:
  enum class Kind : uint8_t { kMove, kLine, kCurve, kClose, kNewSubPath };
  struct Element {
    Kind kind;
    double xy[6];  // the end point last; a curve's two control points first
  };
  void Add(Kind kind, std::initializer_list<double> user);

  cairo_matrix_t matrix_;
  std::vector<Element> elements_;
  bool hasCurrentPoint_ = false;
};

// The same calls made on cairo's path as they come, for shapes within
// reach: a player builds a shape through either.
class CairoPath {
 public:
  explicit CairoPath(cairo_t* cr) : cr_(cr) {}
  void MoveTo(double x, double y) { cairo_move_to(cr_, x, y); }
  void LineTo(double x, double y) { cairo_line_to(cr_, x, y); }
  void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    cairo_curve_to(cr_, x1, y1, x2, y2, x3, y3);
  }
  void Arc(double cx, double cy, double rx, double ry, double a0, double a1);
  void Rectangle(double x, double y, double width, double height) { cairo_rectangle(cr_, x, y, width, height); }
  void Close() { cairo_close_path(cr_); }
  void NewSubPath() { cairo_new_sub_path(cr_); }
  bool HasCurrentPoint() const { return cairo_has_current_point(cr_); }

 private:
  cairo_t* cr_;
};

// Builds a shape with `build`, called with a path of either kind, into
// cr's path: straight when `near` (every point within reach), else in
// device space and cut, for a fill or for a stroke. A shape cut comes back,
// for a dashed stroke to append again once its pen is set.
template <class Build>
std::optional<DevicePath> BuildPath(cairo_t* cr, bool near, bool fill, const Build& build) {
  if (near) {
    CairoPath path(cr);
    build(path);
    return std::nullopt;
  }
  DevicePath path(cr);
  build(path);
  path.AppendCut(cr, fill);
  return path;
}

}  // namespace ks::gdi
