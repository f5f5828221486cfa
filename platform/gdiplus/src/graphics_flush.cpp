// Graphics::Flush: a bitmap target is drawn on a cairo copy of its pixels;
// flushing reads that copy back into the bitmap.
#include <cairo.h>

#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/src/premultiplied_pixels.h"

namespace Gdiplus {

Status Graphics::Flush(FlushIntention) {
  auto* surface = static_cast<cairo_surface_t*>(bitmapSurface_);
  if (!surface) return Ok;
  cairo_surface_flush(surface);
  ReadStraight(surface, *bitmap_, (bitmap_->GetPixelFormat() & PixelFormatAlpha) != 0);
  return Ok;
}

}  // namespace Gdiplus
