// Bitmaps meeting images and GDI: a decoded image copied into a 32-bit
// ARGB bitmap, a bitmap handed to GDI blended onto a background, and a
// bitmap drawn stretched on a device context target through cairo.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "platform/gdi/cairo_reach.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/device_path.h"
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
  copy->whole_ = false;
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
  taken->whole_ = false;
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

// A surface reading a whole bitmap's rows as they are (opaque and zero
// pixels are the same premultiplied), or null.
cairo_surface_t* RowsSurface(const Bitmap& bitmap) {
  const int w = int(bitmap.GetWidth()), h = int(bitmap.GetHeight());
  if (cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w) != w * 4) return nullptr;
  auto* rows = reinterpret_cast<unsigned char*>(const_cast<ARGB*>(bitmap.Pixels().data()));
  cairo_surface_t* s = cairo_image_surface_create_for_data(rows, CAIRO_FORMAT_ARGB32, w, h, w * 4);
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) return s;
  cairo_surface_destroy(s);
  return nullptr;
}

}  // namespace

// Cairo draws on the bitmap's own rows, premultiplied while the Graphics
// lives: no copy of megabytes of pixels each way, and a pass over pixels
// that are all opaque or clear (most of a picture's) only reads them.
void Graphics::BeginBitmapTarget() {
  const int w = int(bitmap_->GetWidth()), h = int(bitmap_->GetHeight());
  if (w <= 0 || h <= 0 || cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w) != w * 4) {
    status_ = InvalidParameter;  // an empty bitmap: the state calls still work, drawing does not
    return;
  }
  uint32_t* rows = bitmap_->pixels_.data();
  // A format without alpha holds opaque pixels only, a whole bitmap opaque
  // and zero ones: nothing to multiply.
  const bool alpha = (bitmap_->GetPixelFormat() & PixelFormatAlpha) != 0;
  softPixels_ = alpha && !bitmap_->whole_;
  if (softPixels_) PremultiplyInPlace(rows, w, h, size_t(w));
  bitmap_->whole_ = false;  // known again when the Graphics ends
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(rows), CAIRO_FORMAT_ARGB32, w, h, w * 4);
  dc_ = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS ? ks::gdi::CreateSurfaceDC(surface) : nullptr;
  if (dc_) {
    bitmapSurface_ = surface;
    return;
  }
  cairo_surface_destroy(surface);
  if (alpha) StraightenInPlace(rows, w, h, size_t(w), true);
  status_ = OutOfMemory;
}

void Graphics::EndBitmapTarget() {
  auto* surface = static_cast<cairo_surface_t*>(bitmapSurface_);
  if (!surface) return;
  DeleteDC(dc_);
  dc_ = nullptr;
  bitmapSurface_ = nullptr;
  // Finished, so that nothing still holding the surface reaches the rows.
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  const int w = int(bitmap_->GetWidth()), h = int(bitmap_->GetHeight());
  const bool alpha = (bitmap_->GetPixelFormat() & PixelFormatAlpha) != 0;
  // Opaque and clear pixels are the same straight: a bitmap that was whole
  // and got only such pixels (thin solid lines) needs no pass over it.
  const bool changed = (softPixels_ || !alpha) && StraightenInPlace(bitmap_->pixels_.data(), w, h, size_t(w), alpha);
  bitmap_->whole_ = !alpha || !changed;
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
  const bool matrix = attributes && attributes->Adjusts();
  // The bitmap this Graphics draws on holds premultiplied rows meanwhile.
  const bool drawnOn = bitmap == bitmap_;
  cairo_surface_t* picture = bitmap->whole_ && !matrix && !drawnOn ? RowsSurface(*bitmap) : nullptr;
  if (picture) return DrawPicture(picture, dest, srcX, srcY, srcWidth, srcHeight);
  picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(picture);
    return Fail(OutOfMemory);
  }
  // Cairo holds premultiplied pixels; the attributes' matrix acts on straight ones.
  cairo_surface_flush(picture);
  uint8_t* data = cairo_image_surface_get_data(picture);
  const int stride = cairo_image_surface_get_stride(picture);
  const std::vector<ARGB>& pixels = bitmap->Pixels();
  for (int row = 0; row < h; ++row) {
    uint32_t* out = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(row) * stride);
    for (int column = 0; column < w; ++column) {
      ARGB p = pixels[static_cast<size_t>(row) * w + column];
      if (drawnOn) {
        const uint32_t a = p >> 24;
        p = (a << 24) | (StraightChannel((p >> 16) & 0xFF, a) << 16) | (StraightChannel((p >> 8) & 0xFF, a) << 8) |
            StraightChannel(p & 0xFF, a);
      }
      if (matrix) p = attributes->Apply(p);
      const uint32_t a = p >> 24;
      auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
      out[column] = (a << 24) | (pre((p >> 16) & 0xFF) << 16) | (pre((p >> 8) & 0xFF) << 8) | pre(p & 0xFF);
    }
  }
  cairo_surface_mark_dirty(picture);
  return DrawPicture(picture, dest, srcX, srcY, srcWidth, srcHeight);
}

namespace {

// A printer's PDF, PostScript or SVG: pictures go into it as images.
bool DrawsOnVectors(cairo_t* cr) {
  switch (cairo_surface_get_type(cairo_get_target(cr))) {
    case CAIRO_SURFACE_TYPE_PDF:
    case CAIRO_SURFACE_TYPE_PS:
    case CAIRO_SURFACE_TYPE_SVG: return true;
    default: return false;
  }
}

// The whole pixels of the picture a source rectangle touches.
struct PictureCover {
  int x0, y0, x1, y1;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

PictureCover CoverOf(cairo_surface_t* picture, REAL srcX, REAL srcY, REAL srcWidth, REAL srcHeight) {
  const double w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
  const double left = std::min(srcX, srcX + srcWidth), right = std::max(srcX, srcX + srcWidth);
  const double top = std::min(srcY, srcY + srcHeight), bottom = std::max(srcY, srcY + srcHeight);
  return {int(std::clamp(std::floor(left), 0.0, w)), int(std::clamp(std::floor(top), 0.0, h)),
          int(std::clamp(std::ceil(right), 0.0, w)), int(std::clamp(std::ceil(bottom), 0.0, h))};
}

}  // namespace

// Takes the picture's reference, and finishes it: a surface on a bitmap's
// rows must not outlive the call.
Status Graphics::DrawPicture(cairo_surface_t* picture, const RectF& dest, REAL srcX, REAL srcY, REAL srcWidth,
                             REAL srcHeight) {
  cairo_t* cr = raster_detail::Begin(dc_, world_, pageUnit_, pageScale_);
  softPixels_ = true;
  const auto release = [picture] {
    cairo_surface_finish(picture);
    cairo_surface_destroy(picture);
  };
  if (!cr) {
    release();
    return Fail(InvalidParameter);
  }
  // The source rectangle onto the destination.
  cairo_translate(cr, dest.X, dest.Y);
  cairo_scale(cr, dest.Width / srcWidth, dest.Height / srcHeight);
  // On pixels the picture's edge pixels pad past its edges, so that a
  // stretched picture's border is not blended with nothing. A vector
  // surface would store that pad: cairo's PDF surface writes a padded
  // picture out to the pixels the fill touches, a few more a side than the
  // picture holds. There the source is the pixels the source rectangle
  // touches, as they are, and the fill below cuts it to the rectangle.
  cairo_surface_t* source = picture;
  double sourceX = -srcX, sourceY = -srcY;
  const bool vectors = DrawsOnVectors(cr);
  if (vectors) {
    const PictureCover cover = CoverOf(picture, srcX, srcY, srcWidth, srcHeight);
    if (cover.Empty()) {
      raster_detail::End(cr);
      release();
      return Ok;
    }
    source = cairo_surface_create_for_rectangle(picture, cover.x0, cover.y0, cover.x1 - cover.x0,
                                                cover.y1 - cover.y0);
    sourceX += cover.x0;
    sourceY += cover.y0;
  }
  cairo_set_source_surface(cr, source, sourceX, sourceY);
  const bool nearest = interpolation_ == InterpolationModeNearestNeighbor;
  const bool best = interpolation_ == InterpolationModeHighQuality || interpolation_ == InterpolationModeBicubic ||
                    interpolation_ == InterpolationModeHighQualityBilinear ||
                    interpolation_ == InterpolationModeHighQualityBicubic;
  cairo_pattern_set_filter(cairo_get_source(cr), nearest ? CAIRO_FILTER_NEAREST : best ? CAIRO_FILTER_BEST
                                                                                      : CAIRO_FILTER_BILINEAR);
  cairo_pattern_set_extend(cairo_get_source(cr), vectors ? CAIRO_EXTEND_NONE : CAIRO_EXTEND_PAD);
  // A picture turned by the world transform, its corners past cairo's
  // fixed point, would wrap: built as a far shape.
  ks::gdi::BuildPath(cr, ks::gdi::RectangleWithinCairoReach(cr, 0, 0, srcWidth, srcHeight), true,
                     [&](auto& path) { path.Rectangle(0, 0, srcWidth, srcHeight); });
  cairo_fill(cr);
  raster_detail::End(cr);
  if (source != picture) cairo_surface_destroy(source);
  release();
  return Ok;
}

}  // namespace Gdiplus
