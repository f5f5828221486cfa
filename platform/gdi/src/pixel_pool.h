// The pixel memory of the ARGB surfaces that windows and bitmaps come and
// go with. A surface's pixels go back to the pool when it is destroyed, and
// the next surface of the same size takes them again: memory the process
// already holds is not faulted in from the kernel page by page once more
// (a 2D control started and closed spent four fifths of its start so).
// The pool keeps at most kPixelPoolBytes, the oldest given back leaving
// first. The caller fills the whole surface: its pixels are left as the
// last surface had them.
//
//   cairo_surface_t* s = ks::gdi::NewPooledSurface(640, 480);  // null: no memory
//   ... fill and draw ...
//   cairo_surface_destroy(s);  // its pixels wait for the next 640 x 480
#pragma once

#include <cairo.h>

#include <cstddef>

namespace ks::gdi {

inline constexpr size_t kPixelPoolBytes = size_t(32) << 20;

// An ARGB32 image surface of width x height pixels whose contents are
// undefined; null when the memory or the size cannot be had.
cairo_surface_t* NewPooledSurface(int width, int height);

}  // namespace ks::gdi
