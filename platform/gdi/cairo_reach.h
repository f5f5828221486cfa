// How far from the origin cairo can draw. Cairo keeps path coordinates in
// 24.8 fixed point and wraps those beyond about ±8.4 million device pixels:
// a curve through wrapped points zigzags across that whole range, and
// flattening one took seconds. A damaged metafile's scale, or a deep zoom
// of a drawing, puts shapes there; their curves are checked before they are
// built, as GDI refuses device coordinates past its own limit.
//
//   if (!ks::gdi::WithinCairoReach(cr, x, y)) ...do not build the curve
#pragma once

#include <cairo.h>

#include <cmath>

namespace ks::gdi {

// Half of cairo's path range, leaving room for the pen and the surface's
// device offset.
inline constexpr double kCairoReach = 1 << 22;

// Whether the user-space point lands within reach under cr's matrix.
inline bool WithinCairoReach(cairo_t* cr, double x, double y) {
  cairo_user_to_device(cr, &x, &y);
  return std::fabs(x) <= kCairoReach && std::fabs(y) <= kCairoReach;
}

}  // namespace ks::gdi
