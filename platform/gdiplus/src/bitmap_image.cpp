// Bitmaps meeting images and GDI: a decoded image copied into a 32-bit
// ARGB bitmap, a bitmap handed to GDI blended onto a background, and a
// bitmap drawn stretched on a device context target through cairo.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "platform/gdi/device_context.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/surface_dc.h"
#include "platform/gdiplus/bitmap.h"
#include "platform/gdiplus/graphics.h"
#include "platform/gdiplus/image.h"
#include "platform/gdiplus/image_attributes.h"
#include "platform/gdiplus/src/premultiplied_pixels.h"

namespace Gdiplus {

namespace raster_detail {
// Shared with raster_drawing.cpp: a context with the device transform, and
// its end.
cairo_t* Begin(HDC dc, const Matrix& world, Unit unit, REAL scale);
void End(cairo_t* cr);
}  // namespace raster_detail

Bitmap* Bitmap::FromImage(const Image* image) {
  if (!image || image->Format() == ImageFormat::Emf || image->GetWidth() == 0 || image->GetHeight() == 0)
    return nullptr;
  const std::vector<ARGB>& source = image->Pixels();
  if (source.size() != static_cast<size_t>(image->GetWidth()) * image->GetHeight()) return nullptr;
  Bitmap* copy = new (std::nothrow) Bitmap(INT(image->GetWidth()), INT(image->GetHeight()), PixelFormat32bppARGB);
  if (!copy) return nullptr;
  if (copy->GetLastStatus() != Ok) {
    delete copy;
    return nullptr;
  }
  copy->pixels_ = source;
  copy->dpiX_ = image->GetHorizontalResolution();
  copy->dpiY_ = image->GetVerticalResolution();
  return copy;
}

Bitmap* Bitmap::FromImage(std::unique_ptr<Image> image) {
  if (!image || image->Format() == ImageFormat::Emf || image->GetWidth() == 0 || image->GetHeight() == 0 ||
      image->pixels_.size() != static_cast<size_t>(image->GetWidth()) * image->GetHeight())
    return nullptr;
  Bitmap* taken = new (std::nothrow) Bitmap(1, 1, PixelFormat32bppARGB);
  if (!taken) return nullptr;
  taken->pixels_ = std::move(image->pixels_);
  taken->width_ = INT(image->GetWidth());
  taken->height_ = INT(image->GetHeight());
  taken->dpiX_ = image->GetHorizontalResolution();
  taken->dpiY_ = image->GetVerticalResolution();
  return taken;
}

Status Bitmap::GetHBITMAP(const Color& background, HBITMAP* out) {
  if (!out) return Record(InvalidParameter);
  *out = nullptr;
  HBITMAP result = CreateCompatibleBitmap(nullptr, width_, height_);
  if (!result) return Record(OutOfMemory);
  std::vector<uint8_t> rows;
  try {
    rows.resize(static_cast<size_t>(width_) * height_ * 4);
  } catch (const std::bad_alloc&) {
    DeleteObject(result);
    return Record(OutOfMemory);
  }
  const uint32_t br = background.GetR(), bg = background.GetG(), bb = background.GetB();
  for (INT y = 0; y < height_; ++y) {
    // DIB rows run bottom up.
    uint8_t* row = rows.data() + static_cast<size_t>(height_ - 1 - y) * width_ * 4;
    for (INT x = 0; x < width_; ++x) {
      const ARGB p = At(x, y);
      const uint32_t a = p >> 24;
      auto blend = [a](uint32_t c, uint32_t under) { return uint8_t((c * a + under * (255 - a) + 127) / 255); };
      row[4 * x + 0] = blend(p & 0xFF, bb);
      row[4 * x + 1] = blend((p >> 8) & 0xFF, bg);
      row[4 * x + 2] = blend((p >> 16) & 0xFF, br);
      row[4 * x + 3] = 0xFF;
    }
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width_;
  info.bmiHeader.biHeight = height_;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  if (SetDIBits(nullptr, result, 0, UINT(height_), rows.data(), &info, DIB_RGB_COLORS) != height_) {
    DeleteObject(result);
    return Record(GenericError);
  }
  *out = result;
  return Ok;
}

namespace {

// The surface of the last bitmap target that ended on this thread, kept
// for the next one of its size: a view draws frame after frame on bitmaps of
// one size, and a new surface of some megabytes costs its page faults each
// time. Surfaces past kMaxSparePixels are not kept.
constexpr long long kMaxSparePixels = 2048LL * 2048;

struct SpareSurface {
  cairo_surface_t* surface = nullptr;
  ~SpareSurface() {
    if (surface) cairo_surface_destroy(surface);
  }
};
thread_local SpareSurface spare;

// A surface of w x h, the spare one when it fits; `clear` says whether it
// is new (all zeros).
cairo_surface_t* TargetSurface(int w, int h, bool* clear) {
  cairo_surface_t* kept = std::exchange(spare.surface, nullptr);
  if (kept && cairo_image_surface_get_width(kept) == w && cairo_image_surface_get_height(kept) == h) {
    *clear = false;
    return kept;
  }
  if (kept) cairo_surface_destroy(kept);
  *clear = true;
  return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
}

// Keeps a target's surface as the spare when nothing else holds it.
void ReleaseTargetSurface(cairo_surface_t* surface) {
  const long long pixels =
      static_cast<long long>(cairo_image_surface_get_width(surface)) * cairo_image_surface_get_height(surface);
  if (cairo_surface_get_reference_count(surface) != 1 || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      pixels > kMaxSparePixels) {
    cairo_surface_destroy(surface);
    return;
  }
  if (spare.surface) cairo_surface_destroy(spare.surface);
  spare.surface = surface;
}

}  // namespace

void Graphics::BeginBitmapTarget() {
  const int w = int(bitmap_->GetWidth()), h = int(bitmap_->GetHeight());
  if (w <= 0 || h <= 0) {
    status_ = InvalidParameter;  // an empty bitmap: the state calls still work, drawing does not
    return;
  }
  bool clear = true;
  cairo_surface_t* surface = TargetSurface(w, h, &clear);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    status_ = OutOfMemory;
    return;
  }
  WritePremultiplied(surface, bitmap_->Pixels(), w, h, clear);
  dc_ = ks::gdi::CreateSurfaceDC(surface);  // takes its own reference
  if (dc_)
    bitmapSurface_ = surface;
  else
    cairo_surface_destroy(surface);
}

void Graphics::EndBitmapTarget() {
  auto* surface = static_cast<cairo_surface_t*>(bitmapSurface_);
  if (!surface) return;
  ReadStraight(surface, *bitmap_, (bitmap_->GetPixelFormat() & PixelFormatAlpha) != 0);
  DeleteDC(dc_);
  dc_ = nullptr;
  bitmapSurface_ = nullptr;
  ReleaseTargetSurface(surface);
}

Status Graphics::DrawImage(Bitmap* bitmap, REAL x, REAL y, REAL width, REAL height) {
  if (!bitmap) return Fail(InvalidParameter);
  return DrawImage(bitmap, RectF{x, y, width, height}, 0, 0, REAL(bitmap->GetWidth()), REAL(bitmap->GetHeight()),
                   UnitPixel, nullptr);
}

Status Graphics::SetInterpolationMode(InterpolationMode mode) {
  if (mode < InterpolationModeDefault || mode > InterpolationModeHighQualityBicubic) return Fail(InvalidParameter);
  interpolation_ = mode;
  return Ok;
}

Status Graphics::DrawImage(Bitmap* bitmap, const RectF& dest, REAL srcX, REAL srcY, REAL srcWidth, REAL srcHeight,
                           Unit srcUnit, const ImageAttributes* attributes) {
  if (!dc_) return RecordBitmap(bitmap, dest, srcX, srcY, srcWidth, srcHeight, srcUnit, attributes);
  if (!bitmap || bitmap->GetWidth() == 0 || !std::isfinite(dest.X + dest.Y + dest.Width + dest.Height) ||
      !std::isfinite(srcX + srcY + srcWidth + srcHeight))
    return Fail(InvalidParameter);
  if (srcUnit != UnitPixel) return Fail(NotImplemented);
  if (dest.Width == 0 || dest.Height == 0 || srcWidth == 0 || srcHeight == 0) return Ok;
  const int w = int(bitmap->GetWidth()), h = int(bitmap->GetHeight());
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(picture);
    return Fail(OutOfMemory);
  }
  // Cairo holds premultiplied pixels; the attributes' matrix acts on straight ones.
  cairo_surface_flush(picture);
  uint8_t* data = cairo_image_surface_get_data(picture);
  const int stride = cairo_image_surface_get_stride(picture);
  const std::vector<ARGB>& pixels = bitmap->Pixels();
  const bool matrix = attributes && attributes->Adjusts();
  for (int row = 0; row < h; ++row) {
    uint32_t* out = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(row) * stride);
    for (int column = 0; column < w; ++column) {
      ARGB p = pixels[static_cast<size_t>(row) * w + column];
      if (matrix) p = attributes->Apply(p);
      const uint32_t a = p >> 24;
      auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
      out[column] = (a << 24) | (pre((p >> 16) & 0xFF) << 16) | (pre((p >> 8) & 0xFF) << 8) | pre(p & 0xFF);
    }
  }
  cairo_surface_mark_dirty(picture);
  cairo_t* cr = raster_detail::Begin(dc_, world_, pageUnit_, pageScale_);
  if (!cr) {
    cairo_surface_destroy(picture);
    return Fail(InvalidParameter);
  }
  // The source rectangle onto the destination.
  cairo_translate(cr, dest.X, dest.Y);
  cairo_scale(cr, dest.Width / srcWidth, dest.Height / srcHeight);
  cairo_set_source_surface(cr, picture, -srcX, -srcY);
  const bool nearest = interpolation_ == InterpolationModeNearestNeighbor;
  const bool best = interpolation_ == InterpolationModeHighQuality || interpolation_ == InterpolationModeBicubic ||
                    interpolation_ == InterpolationModeHighQualityBilinear ||
                    interpolation_ == InterpolationModeHighQualityBicubic;
  cairo_pattern_set_filter(cairo_get_source(cr), nearest ? CAIRO_FILTER_NEAREST : best ? CAIRO_FILTER_BEST
                                                                                      : CAIRO_FILTER_BILINEAR);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_rectangle(cr, 0, 0, srcWidth, srcHeight);
  cairo_fill(cr);
  raster_detail::End(cr);
  cairo_surface_destroy(picture);
  return Ok;
}

}  // namespace Gdiplus
