// Graphics::Flush: cairo draws a bitmap target's rows as each call comes;
// flushing finishes what cairo may still hold back.
#include <cairo.h>

#include "platform/gdiplus/graphics.h"

namespace Gdiplus {

Status Graphics::Flush(FlushIntention) {
  if (auto* surface = static_cast<cairo_surface_t*>(bitmapSurface_)) cairo_surface_flush(surface);
  return Ok;
}

}  // namespace Gdiplus
