// Thumbnails of decoded images: the picture scaled to a new size through
// cairo, whose "good" filter averages the source pixels each target pixel
// covers when shrinking and interpolates when growing.
#include <cairo.h>

#include <memory>
#include <new>

#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/image.h"
#include "platform/gdiplus/src/premultiplied_pixels.h"

namespace Gdiplus {

namespace {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// An image surface of w x h premultiplied pixels, or null when cairo refuses.
Surface NewSurface(int w, int h) {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return surface;
}

}  // namespace

Bitmap* Image::GetThumbnailImage(UINT thumbWidth, UINT thumbHeight) const {
  constexpr UINT kMaxSide = 1u << 15;
  if (format_ == ImageFormat::Emf || width_ == 0 || height_ == 0 || thumbWidth == 0 || thumbHeight == 0 ||
      thumbWidth > kMaxSide || thumbHeight > kMaxSide || pixels_.size() != size_t{width_} * height_)
    return nullptr;
  Surface source = NewSurface(int(width_), int(height_));
  Surface scaled = NewSurface(int(thumbWidth), int(thumbHeight));
  if (!source || !scaled) return nullptr;
  WritePremultiplied(source.get(), pixels_, int(width_), int(height_), /*clear=*/true);
  cairo_t* cr = cairo_create(scaled.get());
  cairo_scale(cr, double(thumbWidth) / width_, double(thumbHeight) / height_);
  cairo_set_source_surface(cr, source.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  if (!drawn) return nullptr;
  auto* thumbnail = new (std::nothrow) Bitmap(INT(thumbWidth), INT(thumbHeight), PixelFormat32bppARGB);
  if (!thumbnail || thumbnail->GetLastStatus() != Ok) {
    delete thumbnail;
    return nullptr;
  }
  ReadStraight(scaled.get(), *thumbnail, true);
  return thumbnail;
}

}  // namespace Gdiplus
