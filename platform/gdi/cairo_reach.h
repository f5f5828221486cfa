// How far from the origin cairo draws right. Cairo keeps path coordinates
// in 24.8 fixed point and wraps those beyond about ±8.4 million device
// pixels: a curve through wrapped points zigzags across that whole range,
// and flattening one took seconds. Within that range its rasterizer still
// draws a slanted edge in the wrong place once the edge spans more than
// about 190,000 pixels. A damaged metafile's scale, or a deep zoom of a
// drawing, puts shapes there: they are built in device space and cut to a
// square small enough for any edge inside it (platform/gdi/device_path.h),
// and so are clips.
//
//   if (!ks::gdi::WithinCairoReach(cr, x, y)) ...build the shape in device space
//   ks::gdi::ReachPolygon inside = ks::gdi::CutToCairoReach(corners);  // a clip's device corners
#pragma once

#include <cairo.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <span>

namespace ks::gdi {

// Half the side of the square about the device origin that shapes and
// clips are cut to: wider than any surface cairo makes (32,767 pixels a
// side), narrow enough that no edge within it spans too far.
inline constexpr double kCairoReach = 1 << 16;

// Whether the device point lies within the square.
inline bool WithinCairoReach(double x, double y) { return std::fabs(x) <= kCairoReach && std::fabs(y) <= kCairoReach; }

// Whether the user-space point lands within the square under cr's matrix.
inline bool WithinCairoReach(cairo_t* cr, double x, double y) {
  cairo_user_to_device(cr, &x, &y);
  return WithinCairoReach(x, y);
}

// Whether all four corners of the user-space rectangle land within the
// square under cr's matrix, and so (the square being convex) all of it.
inline bool RectangleWithinCairoReach(cairo_t* cr, double x, double y, double width, double height) {
  return WithinCairoReach(cr, x, y) && WithinCairoReach(cr, x + width, y) &&
         WithinCairoReach(cr, x + width, y + height) && WithinCairoReach(cr, x, y + height);
}

// A convex polygon of at most four corners cut to the square of reach:
// each cut by a side adds at most one corner (held to that bound should
// rounding make a flat polygon cross a side more often).
struct ReachPolygon {
  static constexpr size_t kMostCorners = 8;
  std::array<double, 2 * kMostCorners> xy{};
  size_t corners = 0;
  bool Empty() const { return corners < 3; }
};

// The part of a convex polygon of at most four corners (device x y pairs)
// within the square of reach, cut by each of its four sides in
// turn. The surface lies inside that square, so a clip cut this way covers
// the same pixels, and cairo gets no edge it would draw wrong. Empty when
// no part is within the square or a corner is not finite.
inline ReachPolygon CutToCairoReach(std::span<const double> xy) {
  ReachPolygon polygon;
  if (xy.size() > 8) return polygon;
  for (size_t i = 0; i + 1 < xy.size(); i += 2) {
    if (!std::isfinite(xy[i]) || !std::isfinite(xy[i + 1])) return polygon;
    polygon.xy[i] = xy[i], polygon.xy[i + 1] = xy[i + 1];
  }
  polygon.corners = xy.size() / 2;
  // Each side of the square as (axis, sign): the inside is sign * v <= reach.
  constexpr int kSides[4][2] = {{0, 1}, {0, -1}, {1, 1}, {1, -1}};
  for (const auto& side : kSides) {
    const int axis = side[0], sign = side[1];
    ReachPolygon cut;
    const auto inside = [&](size_t k) { return sign * polygon.xy[2 * k + axis] <= kCairoReach; };
    const auto put = [&cut](double x, double y) {
      if (cut.corners == ReachPolygon::kMostCorners) return;
      cut.xy[2 * cut.corners] = x, cut.xy[2 * cut.corners + 1] = y;
      ++cut.corners;
    };
    for (size_t k = 0; k < polygon.corners; ++k) {
      const size_t next = (k + 1) % polygon.corners;
      const double* p = &polygon.xy[2 * k];
      const double* q = &polygon.xy[2 * next];
      const bool here = inside(k), there = inside(next);
      if (here) put(p[0], p[1]);
      if (here != there) {
        // Where the edge crosses the side.
        const double t = (kCairoReach - sign * p[axis]) / (sign * q[axis] - sign * p[axis]);
        const double at[2] = {p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])};
        put(axis == 0 ? sign * kCairoReach : at[0], axis == 1 ? sign * kCairoReach : at[1]);
      }
    }
    polygon = cut;
  }
  return polygon;
}

}  // namespace ks::gdi
