// Thumbnails of decoded images: the picture scaled to a new size through
// cairo, whose "good" filter averages the source pixels each target pixel
// covers when shrinking and interpolates when growing.
#include <cairo.h>

#include <memory>
#include <new>

#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/image.h"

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

void WritePremultiplied(cairo_surface_t* surface, const std::vector<ARGB>& pixels, int w, int h) {
  cairo_surface_flush(surface);
  uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int row = 0; row < h; ++row) {
    auto* out = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(row) * stride);
    for (int column = 0; column < w; ++column) {
      const ARGB p = pixels[static_cast<size_t>(row) * w + column];
      const uint32_t a = p >> 24;
      auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
      out[column] = (a << 24) | (pre((p >> 16) & 0xFF) << 16) | (pre((p >> 8) & 0xFF) << 8) | pre(p & 0xFF);
    }
  }
  cairo_surface_mark_dirty(surface);
}

void ReadUnpremultiplied(cairo_surface_t* surface, Bitmap& target) {
  cairo_surface_flush(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const INT w = INT(target.GetWidth()), h = INT(target.GetHeight());
  for (INT row = 0; row < h; ++row) {
    const auto* in = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(row) * stride);
    for (INT column = 0; column < w; ++column) {
      const uint32_t p = in[column];
      const uint32_t a = p >> 24;
      auto un = [a](uint32_t c) { return a == 0 ? 0u : (c * 255 + a / 2) / a; };
      target.SetPixel(column, row, Color(BYTE(a), BYTE(un((p >> 16) & 0xFF)), BYTE(un((p >> 8) & 0xFF)),
                                         BYTE(un(p & 0xFF))));
    }
  }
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
  WritePremultiplied(source.get(), pixels_, int(width_), int(height_));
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
  ReadUnpremultiplied(scaled.get(), *thumbnail);
  return thumbnail;
}

}  // namespace Gdiplus
